// Serves a built web folder on 127.0.0.1 for the browser tests: the right
// content types (a .wasm must be application/wasm to compile while it
// streams) and, when asked, the two headers that make the page cross-origin
// isolated, which a browser requires before it hands out SharedArrayBuffer.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

function isolationHeaders(crossOriginIsolated) {
  return crossOriginIsolated
    ? { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' }
    : {};
}

// The file a request names inside the folder, or null for one outside it.
function fileFor(folder, url) {
  const path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  const inside = normalize(join(folder, path.endsWith('/') ? path + 'index.html' : path));
  return inside === folder || inside.startsWith(folder + sep) ? inside : null;
}

export async function serveFolder(folder, { crossOriginIsolated = false } = {}) {
  const root = normalize(folder);
  const server = createServer(async (request, response) => {
    const file = fileFor(root, request.url);
    try {
      if (!file) throw new Error('outside the served folder');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
        ...isolationHeaders(crossOriginIsolated),
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
