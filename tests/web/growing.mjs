// What the sharpness test and its benchmark share: a phone settled in a room, and a watch on its frames.

/**
 * Run in the page with the texels of each page as sharp (by index): counts in `running.missing` the pages drawn
 * without a texture, keeps in `running.drawn` those of the last frame, and in `running.grown` the moment that the
 * canvas last grew, the first frame after it whose pages were all that sharp, and the longest wait between frames
 * meanwhile. Watched from inside, so that a slow test runner neither delays nor misses a moment.
 */
export function watchFrames(running, sharp) {
  const { renderer } = running;
  const canvas = document.querySelector('#screen');
  running.missing = 0;
  let width = canvas.width;
  new ResizeObserver(() => {
    if (canvas.width > width) running.grown ??= { at: performance.now(), sharpAt: null, longestFrame: 0 };
    width = canvas.width;
  }).observe(canvas);
  const draw = renderer.draw.bind(renderer);
  let last = null;
  renderer.draw = (mesh) => {
    const now = performance.now();
    const { grown } = running;
    running.drawn = [];
    for (let i = 0; i < mesh.runs.length; i += 2) {
      if (mesh.runs[i] < 0) continue;
      running.drawn.push(mesh.runs[i]);
      if (!renderer.textures.get(mesh.runs[i])) ++running.missing;
    }
    if (grown && grown.sharpAt === null) {
      if (last !== null) grown.longestFrame = Math.max(grown.longestFrame, now - Math.max(last, grown.at));
      const texels = renderer.textures.texelsOf();
      const compared = running.drawn.filter((page) => page in sharp);
      if (compared.length > 0 && compared.every((page) => texels[page] === sharp[page])) grown.sharpAt = now;
    }
    last = now;
    draw(mesh);
  };
}

/** The pages in use, by index, with their texels, once each has its texture. */
export const inUse = (phone) =>
  phone.until(({ renderer }) => {
    const texels = renderer.textures.texelsOf({ inUse: true });
    return Object.keys(texels).length > 0 && Object.values(texels).every((count) => count > 0) && texels;
  });

/** Opens the game at this size, [width, height, pixel ratio], goes to the room and lets it fade in. */
export async function settle(phone, size, room) {
  await phone.resize(...size);
  await phone.open();
  await phone.until(({ game }) => game?.room() === 'rm_intro' || game?.room() === 'rm_start');
  if (room !== 'rm_intro') await phone.run(({ game }, name) => game.visit(name), room);
  await phone.inRoom(room);
  // Until the room has faded in, what is in use is still changing.
  await phone.steps(30);
}

/** Waits for the pages on the screen to be sharp after the canvas grew: the milliseconds, and the longest frame. */
export const sharpAfterGrowing = (phone) =>
  phone.until(({ grown }) => grown?.sharpAt && { shown: grown.sharpAt - grown.at, longestFrame: grown.longestFrame });
