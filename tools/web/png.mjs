// Cuts a rectangle out of a baked page, so that the page's splash needs only the picture it shows.
import zlib from 'node:zlib';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
/** Bytes a pixel, by colour type, for the eight-bit, non-interlaced PNGs that the baker writes. */
const PIXEL_BYTES = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunksOf(png) {
  const chunks = [];
  for (let at = SIGNATURE.length; at < png.length; ) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += length + 12;
  }
  return chunks;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/** The rows of pixels, unfiltered, down to row `last`. */
function rowsOf(pixels, stride, step, last) {
  const rows = [];
  let above = Buffer.alloc(stride);
  for (let y = 0; y <= last; ++y) {
    const start = y * (stride + 1);
    const filter = pixels[start];
    const row = Buffer.from(pixels.subarray(start + 1, start + 1 + stride));
    for (let i = 0; i < stride; ++i) {
      const left = i >= step ? row[i - step] : 0;
      const upperLeft = i >= step ? above[i - step] : 0;
      const guess = [0, left, above[i], (left + above[i]) >> 1, paeth(left, above[i], upperLeft)][filter];
      row[i] = (row[i] + guess) & 0xff;
    }
    rows.push(row);
    above = row;
  }
  return rows;
}

/** The part of an eight-bit PNG at x, y of this width and height, as a PNG of its own with the same palette. */
export function cut(png, x, y, width, height) {
  const chunks = chunksOf(png);
  const header = chunks[0].data;
  const [depth, colour, interlaced] = [header[8], header[9], header[12]];
  if (chunks[0].type !== 'IHDR' || depth !== 8 || interlaced || !PIXEL_BYTES[colour]) {
    throw new Error('Only eight-bit, non-interlaced PNGs can be cut');
  }
  const step = PIXEL_BYTES[colour];
  const pixels = zlib.inflateSync(Buffer.concat(chunks.filter(({ type }) => type === 'IDAT').map(({ data }) => data)));
  const rows = rowsOf(pixels, header.readUInt32BE(0) * step, step, y + height - 1).slice(y);
  // Unfiltered rows suit a paletted picture best.
  const cutRows = rows.map((row) => Buffer.concat([Buffer.alloc(1), row.subarray(x * step, (x + width) * step)]));
  const newHeader = Buffer.from(header);
  newHeader.writeUInt32BE(width, 0);
  newHeader.writeUInt32BE(height, 4);
  return Buffer.concat([
    SIGNATURE,
    chunk('IHDR', newHeader),
    ...chunks.filter(({ type }) => ['PLTE', 'tRNS'].includes(type)).map(({ type, data }) => chunk(type, data)),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(cutRows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
