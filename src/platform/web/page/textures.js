import { SCREEN } from './layout.js';
import { Pictures } from './pictures.js';

/** Beyond this many texels on the GPU, the pages that have been out of use longest are let go. */
const TEXEL_BUDGET = 40e6;
/** Or beyond this many for each pixel of the canvas, if fewer: a small screen suggests a small device. */
const TEXELS_A_PIXEL = 20;
/** The most that any room magnifies its pictures on the 800 x 480 screen. */
const ROOM_ZOOM = 1.67;
/** A canvas no larger than that screen gives up a little sharpness for memory. */
const SMALL_CANVAS_DENSITY = 1.28;
/** Smaller than this, the padding between a sheet's pictures would no longer keep them apart. */
const SMALLEST_SCALE = 0.5;
/** A decoded page takes up to 16 MB until it is uploaded. Each is decoded in a worker of its own. */
const DECODERS = 3;
/**
 * In milliseconds, what a refresh may spend uploading pages once it has uploaded one: a large page takes a good part
 * of a frame, and several in one would make the game stutter, where small ones go by many at a time.
 */
const UPLOADING = 6;
/** A canvas grown by less than this, in each direction, does not have its pages decoded again. */
const SHARPER = 1.05;

export function createTexture(gl, source) {
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
  return texture;
}

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

/** The size that a PNG file's header gives, without decoding it, or nothing where it is no PNG. */
async function pngSize(blob) {
  const head = new DataView(await blob.slice(0, 24).arrayBuffer());
  if (head.byteLength < 24 || PNG_SIGNATURE.some((byte, i) => head.getUint8(i) !== byte)) return null;
  return { width: head.getUint32(16), height: head.getUint32(20) };
}

/** Keeps the pages in use on the GPU; all of them together would never fit there. */
export class Textures {
  #gl;
  #downloads;
  #pages;
  #decoding = 0;
  #pictures = new Pictures(DECODERS);
  /** Pages decoded and waiting for their upload, at the next refresh. */
  #decoded = [];
  /** The pages wanted at the last refresh, the first ones first. */
  #wanted = [];
  #clock = 0;

  /** `pages`: the path, size and density (texels to a room pixel) of each. */
  constructor(gl, downloads, pages) {
    this.#gl = gl;
    this.#downloads = downloads;
    this.#pages = pages.map((page) => ({ ...page, texture: null, texels: 0, scale: 0, wantedAt: 0 }));
  }

  /** The decoding of pages, for the tests. */
  get pictures() {
    return this.#pictures;
  }

  /** How many texels are on the GPU. */
  get texels() {
    return this.#pages.reduce((sum, page) => sum + (page.texture ? page.texels : 0), 0);
  }

  /** The texels that each page has on the GPU, by its index: all of them, or those wanted at the last refresh. */
  texelsOf({ inUse = false } = {}) {
    const pages = this.#pages.map((page, index) => [index, page]);
    const shown = inUse ? pages.filter(([, page]) => page.wantedAt === this.#clock) : pages.filter(([, page]) => page.texture);
    return Object.fromEntries(shown.map(([index, page]) => [index, page.texture ? page.texels : 0]));
  }

  get(index) {
    return this.#pages[index].texture;
  }

  has(indices) {
    return indices.every((index) => this.get(index));
  }

  progress(indices) {
    return this.#downloads.progress(indices.map((index) => this.#pages[index].path));
  }

  /**
   * Brings these pages nearer to being drawable, the first ones first. To be called at every refresh. A page decoded
   * for a smaller canvas than there is now is decoded again, and drawn as it was until then.
   */
  want(indices) {
    ++this.#clock;
    const pages = indices.map((index) => this.#pages[index]);
    for (const page of pages) {
      page.wantedAt = this.#clock;
      page.download ??= this.#downloads.need(page.path).then((blob) => (page.blob = blob));
    }
    this.#wanted = pages;
    this.#uploadDecoded();
    this.#decodeWanted();
  }

  /**
   * Starts decoding the first wanted pages that need it, as many as may be decoded at once: at each refresh, and as
   * soon as one is decoded rather than at the next, which on a busy device may be long in coming.
   */
  #decodeWanted() {
    for (const page of this.#wanted) {
      if (this.#decoding >= DECODERS || this.#decoding + this.#decoded.length > DECODERS) return;
      const blurred = page.texture && page.scale * SHARPER < this.#scaleOf(page);
      if (page.blob && (!page.texture || blurred) && !page.decoding) this.#upload(page);
    }
  }

  /** For when the context has been lost, and the textures with it. */
  forget() {
    for (const page of this.#pages) page.texture = null;
  }

  async #upload(page) {
    page.decoding = true;
    ++this.#decoding;
    // Pictures cut from a page of another size would be garbage.
    const size = await pngSize(page.blob);
    if (!size) throw new Error(`${page.path}: the picture cannot be loaded`);
    if (size.width !== page.width || size.height !== page.height) {
      throw new Error(
        `${page.path}: the picture is ${size.width} x ${size.height} pixels, but its sheet says ${page.width} x ${page.height}`,
      );
    }
    // A page is decoded no sharper than the canvas can show it, which is what a phone of few pixels saves.
    const scale = this.#scaleOf(page);
    const smaller = { resizeWidth: Math.round(page.width * scale), resizeHeight: Math.round(page.height * scale) };
    const picture = await this.#pictures.decode(page.blob, {
      premultiplyAlpha: 'premultiply',
      colorSpaceConversion: 'none',
      ...(scale < 1 && { ...smaller, resizeQuality: 'high' }),
    }).catch(() => {
      throw new Error(`${page.path}: the picture cannot be loaded`);
    });
    --this.#decoding;
    this.#decoded.push({ page, picture, scale });
    this.#decodeWanted();
  }

  /** Uploads the decoded pages, those wanted first, and stops once it has taken long enough for one refresh. */
  #uploadDecoded() {
    this.#decoded.sort((a, b) => b.page.wantedAt - a.page.wantedAt);
    const start = performance.now();
    while (this.#decoded.length > 0 && performance.now() - start < UPLOADING) {
      const { page, picture, scale } = this.#decoded.shift();
      page.texels = picture.width * picture.height;
      page.scale = scale;
      this.#makeRoomFor(page);
      // A page decoded again replaces its texture only now, so that no frame goes without it.
      const { texture } = page;
      page.texture = this.#gl.isContextLost() ? null : createTexture(this.#gl, picture);
      if (texture) this.#gl.deleteTexture(texture);
      picture.close?.();
      page.decoding = false;
    }
  }

  /** Canvas pixels to a pixel of the 800 x 480 screen. */
  get #zoom() {
    return this.#gl.drawingBufferWidth / SCREEN.width;
  }

  #scaleOf({ density }) {
    const wanted = this.#zoom > 1 ? ROOM_ZOOM * this.#zoom : SMALL_CANVAS_DENSITY;
    return Math.min(Math.max(wanted / density, SMALLEST_SCALE), 1);
  }

  #makeRoomFor(newcomer) {
    const { drawingBufferWidth: width, drawingBufferHeight: height } = this.#gl;
    const budget = Math.min(TEXEL_BUDGET, TEXELS_A_PIXEL * width * height);
    const loaded = this.#pages
      .filter((page) => page.texture && page !== newcomer)
      .sort((a, b) => a.wantedAt - b.wantedAt);
    let texels = loaded.reduce((sum, page) => sum + page.texels, newcomer.texels);
    for (const page of loaded) {
      if (texels <= budget || page.wantedAt === this.#clock) return;
      this.#gl.deleteTexture(page.texture);
      page.texture = null;
      texels -= page.texels;
    }
  }
}
