// The kept picture of a finished design in the browser: the page's storage
// is seeded with the data folder of a desktop run that finished level 1
// (tests/decoration/fill_level_1.qa, played by GEM_PROGRAM, the native
// game), then the game plays level 1 back from its box and Save starts a
// download of the PNG, named as the desktop names the file, and the screen
// says so. Any error in the browser's console fails the test. GEM_WEB_DIR
// names the built folder (tools/web.sh).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../../../tools/web_server.mjs';
import { launchPhone, pictureBox, tapUntil, TouchScreen, treeDump, waitUntil, watchConsole } from '../browser.mjs';

const folder = process.env.GEM_WEB_DIR;
const program = process.env.GEM_PROGRAM;
const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

// The files of a data folder in which the desktop game finished level 1.
function finishedLevel1() {
  const run = mkdtempSync(join(tmpdir(), 'gem-replay-'));
  try {
    execFileSync(program, ['--headless', '--data-dir', 'data', '--script', join(repo, 'tests/decoration/fill_level_1.qa')],
                 { cwd: run, stdio: 'ignore' });
    const data = join(run, 'data');
    return readdirSync(data).map((name) => ({ name, bytes: [...readFileSync(join(data, name))] }));
  } finally {
    rmSync(run, { recursive: true, force: true });
  }
}

// Writes `files` into the browser's copy of the game's folder (/data), as
// its storage keeps them, before the game's page loads it.
function seedStorage(page, files) {
  return page.evaluate((files) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/data', 21);
    opening.onupgradeneeded = () => {
      opening.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const writing = opening.result.transaction('FILE_DATA', 'readwrite');
      for (const { name, bytes } of files) {
        writing.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes) },
                                             `/data/${name}`);
      }
      writing.oncomplete = () => { opening.result.close(); resolve(); };
      writing.onerror = () => reject(writing.error);
    };
  }), files);
}

// The names of the origin's IndexedDB databases, and the paths of the
// files the page's own database holds.
function storageNow(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    indexedDB.databases().then((databases) => {
      const names = databases.map((d) => d.name);
      if (!names.includes('gem-atelier-data')) return resolve({ databases: names, files: [] });
      const opening = indexedDB.open('gem-atelier-data', 1);
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const keys = opening.result.transaction('pieces', 'readonly').objectStore('pieces').getAllKeys();
        keys.onsuccess = () => {
          opening.result.close();
          resolve({ databases: names, files: keys.result.filter((key) => key.length === 1).map((key) => key[0]) });
        };
        keys.onerror = () => reject(keys.error);
      };
    }, reject);
  }));
}

const shows = (page, picture) => async () => pictureBox(await treeDump(page), picture) !== null;

test('Save in the playback of a finished design starts a download of its picture', async (t) => {
  assert.ok(folder, 'GEM_WEB_DIR must name the built web folder');
  assert.ok(program, 'GEM_PROGRAM must name the native game');
  const files = finishedLevel1();
  const server = await serveFolder(folder, { crossOriginIsolated: true });
  t.after(() => server.close());
  const { browser, context } = await launchPhone();
  t.after(() => browser.close());
  const page = await context.newPage();
  // Any page of the game's origin opens its storage; the console is watched
  // from the game's own page on.
  await page.goto(new URL('res/privacy_policy.html', server.url).href);
  await seedStorage(page, files);
  const browserConsole = watchConsole(page);
  await page.goto(server.url);
  const touch = await TouchScreen.of(page);
  await waitUntil('the earlier database deleted', async () => {
    const now = await storageNow(page);
    if (now.databases.includes('/data')) return false;
    for (const { name } of files) assert.ok(now.files.includes(`/data/${name}`), `/data/${name} not yet kept when /data went`);
    return true;
  });

  await waitUntil('the loading screen', async () => (await treeDump(page)).includes('"type":"gem::Loading_Screen"'));
  await tapUntil(page, touch, 'MS_Play.png', 'main menu', async () => (await treeDump(page)).includes('"type":"gem::MainScreen"'));
  await tapUntil(page, touch, 'MS_Play.png', 'level screen', shows(page, 'LS_Replay.png'));
  await tapUntil(page, touch, 'LS_Replay.png', 'playback', async () => !(await shows(page, 'LS_Replay.png')()));
  await waitUntil('the Save button', shows(page, 'RP_Save.png'), 30);

  const downloading = page.waitForEvent('download', { timeout: 30000 });
  const save = pictureBox(await treeDump(page), 'RP_Save.png');
  await touch.tap({ x: save[0] + save[2] / 2, y: save[1] + save[3] / 2 });
  const download = await downloading;
  assert.equal(download.suggestedFilename(), 'Gem_Atelier_Necklace_1.png');
  const picture = readFileSync(await download.path());
  assert.deepEqual([...picture.subarray(0, 8)], pngSignature);
  await waitUntil('the line under Save', async () => (await treeDump(page)).includes('Saved as a download'), 10);

  assert.deepEqual(browserConsole.errors, []);
});
