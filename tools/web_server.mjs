// Serves a built web folder on 127.0.0.1, for the browser tests and for
// playing (bash tools/web.sh serve): the right content types (a .wasm must
// be application/wasm to compile while it streams) and, when asked, the two
// headers that make the page cross-origin isolated, which a browser
// requires before it hands out SharedArrayBuffer. Text and the program are
// sent compressed when the browser accepts it (the level files shrink to a
// fifth). A resource file asked for under its version (res/NAME?v=...,
// tools/web_versions.mjs) may be kept by the browser for good, so a design
// fetched once opens again from its cache without a request, and a rebuilt
// file, whose version differs, is fetched anew; everything else (the
// program, the page, the table of versions, a resource asked for without
// one) is checked again every time (an ETag), so a new build is never
// missed.
//   node tools/web_server.mjs FOLDER PORT   serves FOLDER isolated on PORT
import { createServer } from 'node:http';
import { pathToFileURL } from 'node:url';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { extname, join, normalize, resolve, sep } from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.plist': 'application/xml',
  '.mp3': 'audio/mpeg',
  '.json': 'application/json',
};

// Worth compressing: what is not compressed already (pictures, sounds and
// the first package, which is mostly pictures).
const compressible = new Set(['.html', '.js', '.wasm', '.json', '.plist']);
const resourceFolder = `${sep}res${sep}`;

function cachingHeaders(root, file, url, tag) {
  const versioned = file.startsWith(root + resourceFolder) && new URL(url, 'http://127.0.0.1').searchParams.has('v');
  return versioned
    ? { 'Cache-Control': 'public, max-age=31536000, immutable', ETag: tag }
    : { 'Cache-Control': 'no-cache', ETag: tag };
}

// Each file's compressed bytes, made once while the file is unchanged.
const compressed = new Map();
function gzipped(file, tag, body) {
  const kept = compressed.get(file);
  if (kept?.tag === tag) return kept.bytes;
  const bytes = gzipSync(body);
  compressed.set(file, { tag, bytes });
  return bytes;
}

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
      const { size, mtimeMs } = await stat(file);
      const tag = `"${size.toString(36)}-${Math.round(mtimeMs).toString(36)}"`;
      const headers = {
        'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
        ...cachingHeaders(root, file, request.url, tag),
        ...isolationHeaders(crossOriginIsolated),
      };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      let body = await readFile(file);
      if (compressible.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        body = gzipped(file, tag, body);
        headers['Content-Encoding'] = 'gzip';
      }
      if (compressible.has(extname(file))) headers.Vary = 'Accept-Encoding';
      response.writeHead(200, { ...headers, 'Content-Length': body.length });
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
