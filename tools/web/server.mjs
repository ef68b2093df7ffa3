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

/** A plain file server. `admit` may delay a request, or refuse it by returning false. */
export function fileServer(folder, admit = () => true) {
  return http.createServer(async (request, response) => {
    try {
      // Parsing resolves every "..", so the path cannot leave the folder.
      const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
      const bytes = await fs.readFile(path.join(folder, name));
      if (!(await admit(name, bytes.length))) return response.writeHead(503).end();
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] ?? 'application/octet-stream' }).end(bytes);
    } catch {
      response.writeHead(404).end();
    }
  });
}
