// Writes the version of every file under a built web folder's res/ (the
// first characters of a hash of its bytes) into res_versions.js beside it,
// which the page loads before anything else. The page and the program ask
// for res/NAME?v=VERSION, and the server lets the browser keep such an
// answer for good: a file rebuilt with other bytes has another address and
// reaches the browser at once, while an unchanged one is still taken from
// its cache without a request.
//   node tools/web_versions.mjs FOLDER
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const versionLength = 12;

function* filesUnder(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* filesUnder(path);
    else if (entry.isFile()) yield path;
  }
}

function resourceVersions(resources) {
  const versions = {};
  for (const file of [...filesUnder(resources)].sort()) {
    const name = relative(resources, file).split(sep).join('/');
    versions[name] = createHash('sha256').update(readFileSync(file)).digest('hex').slice(0, versionLength);
  }
  return versions;
}

export function writeResourceVersions(folder) {
  const versions = resourceVersions(join(folder, 'res'));
  writeFileSync(join(folder, 'res_versions.js'),
                '// The version of every file under res/ (tools/web_versions.mjs).\n' +
                `window.gemResourceVersions = ${JSON.stringify(versions)};\n`);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  writeResourceVersions(process.argv[2]);
}
