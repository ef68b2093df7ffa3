import { SCREEN } from './layout.js';
import { Textures, createTexture } from './textures.js';

const PLAIN = -1;
const VERTEX_BYTES = 20;

const VERTEX_SHADER = `
  attribute vec4 place;
  attribute vec4 color;
  varying vec2 texel;
  varying vec4 tint;
  void main() {
    gl_Position = vec4(place.xy / vec2(${SCREEN.width / 2}, ${-SCREEN.height / 2}) + vec2(-1, 1), 0, 1);
    texel = place.zw;
    tint = vec4(color.rgb * color.a, color.a);
  }`;

// Medium precision cannot tell neighbouring texels of a large page apart.
const FRAGMENT_SHADER = `
  precision highp float;
  uniform sampler2D page;
  varying vec2 texel;
  varying vec4 tint;
  void main() { gl_FragColor = texture2D(page, texel) * tint; }`;

/** The pages that a mesh (see mesh.h) draws from. */
export const pagesOf = ({ runs }) => [...new Set(runs.filter((page, i) => i % 2 === 0 && page !== PLAIN))];

/** Draws meshes with WebGL, and sets itself up again when a lost context comes back. */
export class Renderer {
  #gl;
  #white;
  #usable = false;

  /** `pages` are the game's, each with its path, density and the size that its sheet states. */
  constructor(canvas, downloads, pages) {
    this.#gl = canvas.getContext('webgl', { alpha: false, antialias: false, depth: false });
    if (!this.#gl) throw new Error('This browser has WebGL switched off.');
    this.textures = new Textures(this.#gl, downloads, pages);
    canvas.addEventListener('webglcontextlost', (event) => {
      event.preventDefault();
      this.#usable = false;
      this.textures.forget();
    });
    canvas.addEventListener('webglcontextrestored', () => this.#setUp());
    this.#setUp();
  }

  canDraw(pages) {
    return this.#usable && this.textures.has(pages);
  }

  draw({ vertices, runs }) {
    const gl = this.#gl;
    gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.bufferData(gl.ARRAY_BUFFER, vertices, gl.STREAM_DRAW);
    for (let i = 0, first = 0; i < runs.length; i += 2) {
      const page = runs[i];
      const count = runs[i + 1];
      gl.bindTexture(gl.TEXTURE_2D, page === PLAIN ? this.#white : this.textures.get(page));
      gl.drawArrays(gl.TRIANGLES, first, count);
      first += count;
    }
  }

  #setUp() {
    const gl = this.#gl;
    const program = gl.createProgram();
    for (const [kind, source] of [[gl.VERTEX_SHADER, VERTEX_SHADER], [gl.FRAGMENT_SHADER, FRAGMENT_SHADER]]) {
      const shader = gl.createShader(kind);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    gl.useProgram(program);

    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    for (const [name, type, offset] of [['place', gl.FLOAT, 0], ['color', gl.UNSIGNED_BYTE, 16]]) {
      const attribute = gl.getAttribLocation(program, name);
      gl.enableVertexAttribArray(attribute);
      gl.vertexAttribPointer(attribute, 4, type, type !== gl.FLOAT, VERTEX_BYTES, offset);
    }
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.clearColor(0, 0, 0, 1);
    this.#white = createTexture(gl, new ImageData(new Uint8ClampedArray(4).fill(255), 1));
    this.#usable = true;
  }
}
