// Serves a built web folder on 127.0.0.1, for the browser tests and for
// playing (bash tools/web.sh serve): the right content types (a .wasm must
// be application/wasm to compile while it streams) and, when asked, the two
// headers that make the page cross-origin isolated, which a browser
// requires before it hands out SharedArrayBuffer.
//   node tools/web_server.mjs FOLDER PORT   serves FOLDER isolated on PORT
import { createServer } from 'node:http';
import { pathToFileURL } from 'node:url';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.mp3': 'audio/mpeg',
  '.json': 'application/json',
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

export async function serveFolder(folder, { crossOriginIsolated = false, port = 0 } = {}) {
  const root = resolve(folder);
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
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  const server = await serveFolder(folder, { crossOriginIsolated: true, port: Number(port) });
  console.log(`Serving ${folder} on ${server.url}`);
}
