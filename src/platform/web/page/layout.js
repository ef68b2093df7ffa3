export const SCREEN = { width: 800, height: 480 };
const CONTROL = 44;

function fit(left, top, width, height) {
  const scale = Math.min(width / SCREEN.width, height / SCREEN.height);
  const size = { width: Math.round(SCREEN.width * scale), height: Math.round(SCREEN.height * scale) };
  return { left: left + Math.floor((width - size.width) / 2), top: top + Math.floor((height - size.height) / 2), ...size };
}

/**
 * Where the game and the strip with the back control go. The control never lies over the game: where the
 * letterbox leaves it no room, the game moves aside, and shrinks if it must.
 */
export function layOut(width, height) {
  let game = fit(0, 0, width, height);
  if (game.left < CONTROL && game.top < CONTROL) {
    const beside = fit(CONTROL, 0, width - CONTROL, height);
    const below = fit(0, CONTROL, width, height - CONTROL);
    game = beside.width >= below.width ? beside : below;
  }
  const margin =
    game.left >= CONTROL
      ? { left: 0, top: game.top, width: game.left, height: game.height }
      : { left: game.left, top: game.top - CONTROL, width: game.width, height: CONTROL };
  return { game, margin };
}
