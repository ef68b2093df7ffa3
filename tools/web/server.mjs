import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

/**
 * A plain file server. `admit` may delay a request, refuse it by returning false, or give `{ dropAfter }`, the
 * number of bytes to send before the connection drops, as a line that fails does.
 */
export function fileServer(folder, admit = () => true) {
  return http.createServer(async (request, response) => {
    try {
      // Parsing resolves every "..", so the path cannot leave the folder.
      const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
      const bytes = await fs.readFile(path.join(folder, name));
      const admitted = await admit(name, bytes.length);
      if (!admitted) return response.writeHead(503).end();
      const type = TYPES[path.extname(name)] ?? 'application/octet-stream';
      const { dropAfter = bytes.length } = admitted;
      if (dropAfter >= bytes.length) return response.writeHead(200, { 'Content-Type': type }).end(bytes);
      response.writeHead(200, { 'Content-Type': type, 'Content-Length': bytes.length });
      response.write(bytes.subarray(0, dropAfter), () => response.destroy());
    } catch {
      response.writeHead(404).end();
    }
  });
}
