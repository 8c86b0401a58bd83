// The light first download, in Debian's chromium on a phone's line (10
// Mbit/s, 40 ms each way): how soon the loading screen shows, how many
// bytes come before the main menu (at most 8 MB), and how long the largest
// design takes to open the first time, again in the same visit (nothing
// fetched) and after a reload (from the browser's cache). The bytes are
// exact and asserted; the times are reported, and fail only far beyond
// their budgets (3 s, 1.5 s, 0.3 s): the machine is shared. Any error in
// the browser's console fails the test, and so does a resource the game
// could not find. GEM_WEB_DIR names the built folder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { writeResourceVersions } from '../../../tools/web_versions.mjs';
import { pictureBox, servePhonePage, TouchScreen, treeDump, waitUntil } from '../browser.mjs';

const folder = process.env.GEM_WEB_DIR;
const phoneLine = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const firstDownloadBudget = 8e6;
// The largest design's pictures, listed first so that it fills the first box.
const largest = 26;
const order = [largest, ...Array.from({ length: 48 }, (_, i) => i + 1).filter((level) => level !== largest)];
const timeMargin = 3;

// Every byte the browser received (bodies as sent, and headers), from the
// page and its workers.
function countBytes(page) {
  const counted = { bytes: 0, pending: [] };
  page.on('requestfinished', (request) => {
    counted.pending.push(request.sizes().then((sizes) => {
      counted.bytes += sizes.responseBodySize + sizes.responseHeadersSize;
    }));
  });
  counted.settled = async () => {
    await Promise.all(counted.pending);
    return counted.bytes;
  };
  return counted;
}

const showsType = async (page, type) => (await treeDump(page)).includes(`"type":"${type}"`);

// Taps the first of the pictures shown until `arrived` holds: a screen
// takes taps only once its entry is over.
function tapPictureUntil(page, touch, pictures, what, arrived) {
  return waitUntil(what, async () => {
    if (await arrived()) return true;
    const tree = await treeDump(page);
    const box = [pictures].flat().map((picture) => pictureBox(tree, picture)).find(Boolean);
    if (box) await touch.tap({ x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 });
    await new Promise((resolve) => setTimeout(resolve, 500));
    return false;
  }, 120);
}

// Milliseconds on the page's clock soon after `condition` (run in the
// page, polled every 20 ms) first held.
async function pageTimeWhen(page, condition) {
  await page.waitForFunction(condition, undefined, { timeout: 120000, polling: 20 });
  return page.evaluate(() => performance.now());
}

const loadingPicturesShown = () => ['LD_BG', 'LD_Title'].every((id) => {
  const picture = document.getElementById(id);
  return picture && picture.complete && picture.naturalWidth > 0;
});

// When each design's first frame was drawn, on the page's clock: the game
// logs the design's screen as it starts building it, and that frame ends
// with the scene built; the frame after it draws the scene. Watching the
// log keeps the measure free of the tree dumps' own cost.
function watchDesignFrames() {
  window.gemDesignFrames = [];
  for (const kind of ['log', 'warn']) {
    const write = console[kind].bind(console);
    console[kind] = (...line) => {
      if (String(line[0]).startsWith('host: screen Diamond_Move_')) {
        requestAnimationFrame(() => requestAnimationFrame(() => window.gemDesignFrames.push(performance.now())));
      }
      write(...line);
    };
  }
}

// From the game's request for the design's files (once its box has played
// its press) until its scene is on the stage, and from the choice of its
// box (when its files start coming); also how many files that request
// lacked and the bytes received.
async function openLargestDesign(page, touch, counted) {
  const [fetchesBefore, framesBefore] = await page.evaluate(() => [Module.gemResources.stats.fetches.length,
                                                                   window.gemDesignFrames.length]);
  const bytesBefore = await counted.settled();
  // A design left once shows its photo on its box.
  const boxPictures = [`DM_Nacklash_Border_${largest}.png`, `Nacklace_Photo_${largest}.png`];
  await tapPictureUntil(page, touch, boxPictures, `design ${largest} asked for`, () =>
    page.evaluate((count) => Module.gemResources.stats.fetches.length > count, fetchesBefore));
  await page.waitForFunction((count) => window.gemDesignFrames.length > count, framesBefore, { timeout: 60000 });
  const [fetch, chosen, shownAt] = await page.evaluate(([fetches, frames]) =>
    [Module.gemResources.stats.fetches[fetches], Module.gemResources.stats.prefetches.at(-1),
     window.gemDesignFrames[frames]], [fetchesBefore, framesBefore]);
  return { ms: shownAt - fetch.startedAt, fromChoiceMs: shownAt - chosen.startedAt, files: fetch.files,
           startedAtChoice: chosen.files, fetchMs: fetch.ms, bytes: (await counted.settled()) - bytesBefore };
}

async function openLevelScreen(page, touch) {
  await tapPictureUntil(page, touch, 'MS_Play.png', 'the main menu', () => showsType(page, 'gem::MainScreen'));
  await tapPictureUntil(page, touch, 'MS_Play.png', 'the level screen', () => showsType(page, 'gem::LevelScreen'));
}

test('the first download is light and each design comes when chosen', async (t) => {
  const { server, context, page, browserConsole } = await servePhonePage(t, folder);
  await page.addInitScript(watchDesignFrames);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', phoneLine);
  const counted = countBytes(page);
  const touch = await TouchScreen.of(page);
  const address = `${server.url}?order=${order.join(',')}`;
  let firstOpen = null;

  await t.test('the loading screen shows, and the main menu comes within the byte budget', async (step) => {
    await page.goto(address, { waitUntil: 'commit' });
    const loadingMs = await pageTimeWhen(page, loadingPicturesShown);
    await waitUntil('the game\'s loading screen', () => showsType(page, 'gem::Loading_Screen'), 120);
    const programMs = await page.evaluate(() => performance.now());
    await tapPictureUntil(page, touch, 'MS_Play.png', 'the main menu', () => showsType(page, 'gem::MainScreen'));
    const bytes = await counted.settled();
    step.diagnostic(`loading screen shown at ${loadingMs.toFixed(0)} ms, the game's own by ${programMs.toFixed(0)} ms; ` +
                    `${(bytes / 1e6).toFixed(2)} MB before the main menu`);
    assert.ok(bytes <= firstDownloadBudget, `${bytes} bytes before the main menu`);
    assert.ok(loadingMs < 3000 * timeMargin, `loading screen at ${loadingMs} ms`);
  });

  await t.test('the largest design opens when chosen, and at once the second time', async (step) => {
    await openLevelScreen(page, touch);
    const first = await openLargestDesign(page, touch, counted);
    firstOpen = first;
    await tapPictureUntil(page, touch, 'BT_OK_BTN.png', 'the end of the tutorial',
                          async () => pictureBox(await treeDump(page), 'BT_OK_BTN.png') === null);
    await tapPictureUntil(page, touch, 'BT_Previous.png', 'the exit popup',
                          async () => pictureBox(await treeDump(page), 'BT_YES.png') !== null);
    await tapPictureUntil(page, touch, 'BT_YES.png', 'the level screen again', () => showsType(page, 'gem::LevelScreen'));
    const again = await openLargestDesign(page, touch, counted);
    step.diagnostic(`design ${largest}: first ${first.ms.toFixed(0)} ms (${first.files} files, ` +
                    `${(first.bytes / 1e6).toFixed(2)} MB, ${first.fetchMs.toFixed(0)} ms of it still fetching), ` +
                    `again ${again.ms.toFixed(0)} ms (${again.files} files); from the choice ` +
                    `${first.fromChoiceMs.toFixed(0)} and ${again.fromChoiceMs.toFixed(0)} ms`);
    assert.ok(first.files > 0, 'the design\'s files come when it is chosen');
    assert.equal(again.files, 0, 'a design opened again fetches nothing');
    assert.equal(first.startedAtChoice, first.files, 'every file the design lacked started coming at the choice');
    assert.ok(first.ms < 1500 * timeMargin, `first opening: ${JSON.stringify(first)}`);
    assert.ok(again.ms < 300 * timeMargin, `second opening: ${JSON.stringify(again)}`);
  });

  await t.test('after a reload the design comes from the browser\'s cache', async (step) => {
    await page.reload({ waitUntil: 'commit' });
    await waitUntil('the game\'s loading screen', () => showsType(page, 'gem::Loading_Screen'), 120);
    await openLevelScreen(page, touch);
    const reloaded = await openLargestDesign(page, touch, counted);
    step.diagnostic(`design ${largest} after a reload: ${reloaded.ms.toFixed(0)} ms, ` +
                    `${reloaded.bytes} bytes received (${firstOpen.bytes} the first time)`);
    assert.ok(reloaded.files > 0, 'a reload starts with the first package only');
    assert.ok(reloaded.bytes * 10 < firstOpen.bytes, 'the design\'s files come from the browser\'s cache');
    assert.ok(reloaded.ms < 300 * timeMargin, `${reloaded.ms} ms`);
  });

  // A file the first package and the screens' lists both leave out.
  assert.deepEqual(browserConsole.lines.filter((line) => line.includes('not found in the resource folders')), []);
  assert.deepEqual(browserConsole.errors, []);
});

// Offline, a design not fetched yet cannot open: the level screen says so
// and stays, taking taps, and the design opens once the line is back. The
// line is not throttled here: only being offline counts.
test('offline, a design not fetched yet says so and the level screen plays on', async (t) => {
  const { server, context, page, browserConsole } = await servePhonePage(t, folder);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const touch = await TouchScreen.of(page);
  const unfetched = order[1];
  const box = `DM_Nacklash_Border_${unfetched}.png`;
  const notice = `Design ${unfetched} needs a connection to load`;
  await page.goto(`${server.url}?order=${order.join(',')}`, { waitUntil: 'commit' });
  await waitUntil('the game\'s loading screen', () => showsType(page, 'gem::Loading_Screen'), 120);
  await openLevelScreen(page, touch);

  await cdp.send('Network.emulateNetworkConditions', { ...phoneLine, offline: true });
  await tapPictureUntil(page, touch, box, 'the offline notice', async () => (await treeDump(page)).includes(notice));
  assert.ok(await showsType(page, 'gem::LevelScreen'), 'the level screen stays');
  await waitUntil('the notice to go', async () => !(await treeDump(page)).includes(notice), 30);

  await cdp.send('Network.emulateNetworkConditions', { ...phoneLine, offline: false });
  await tapPictureUntil(page, touch, box, `design ${unfetched}`, () => showsType(page, 'gem::Diamond_Move'));
  // The browser reports each fetch the offline line refused.
  assert.deepEqual(browserConsole.errors.filter((line) => !line.includes('ERR_INTERNET_DISCONNECTED')), []);
});

// The resource addresses the browser answered from its cache, without
// asking the server (the page's requests only; the test's own are none).
async function watchCacheAnswers(cdp) {
  const fromCache = new Set();
  const urls = new Map();
  cdp.on('Network.requestWillBeSent', ({ requestId, request }) => urls.set(requestId, new URL(request.url).pathname));
  cdp.on('Network.requestServedFromCache', ({ requestId }) => fromCache.add(urls.get(requestId)));
  cdp.on('Network.responseReceived', ({ requestId, response }) => {
    if (response.fromDiskCache) fromCache.add(urls.get(requestId));
  });
  await cdp.send('Network.enable');
  return fromCache;
}

// A rebuild that changed one thumbnail, on a copy of the built folder:
// when the page is opened again the game holds the new bytes, while the
// thumbnails the rebuild left alone come from the browser's cache. (A
// reload would not do: it asks the server again for every file kept.)
test('a rebuilt picture reaches the browser at once, the others come from its cache', async (t) => {
  const copy = mkdtempSync(join(tmpdir(), 'gem-web-rebuilt-'));
  t.after(() => rmSync(copy, { recursive: true, force: true }));
  cpSync(folder, copy, { recursive: true });
  const { server, context, page, browserConsole } = await servePhonePage(t, copy);
  const fromCache = await watchCacheAnswers(await context.newCDPSession(page));
  const touch = await TouchScreen.of(page);
  const rebuilt = 'thumbnails/DM_Nacklash_Border_2.png';
  const untouched = 'thumbnails/DM_Nacklash_Border_4.png';
  const openLevelsFresh = async () => {
    await waitUntil('the game\'s loading screen', () => showsType(page, 'gem::Loading_Screen'), 120);
    await openLevelScreen(page, touch);
  };
  const address = `${server.url}?order=${order.join(',')}`;
  await page.goto(address, { waitUntil: 'commit' });
  await openLevelsFresh();

  const newBytes = readFileSync(join(copy, 'res', 'thumbnails/DM_Nacklash_Border_3.png'));
  cpSync(join(copy, 'res', 'thumbnails/DM_Nacklash_Border_3.png'), join(copy, 'res', rebuilt));
  writeResourceVersions(copy);
  fromCache.clear();
  await page.goto('about:blank');
  await page.goto(address, { waitUntil: 'commit' });
  await openLevelsFresh();
  const held = await page.evaluate((name) => Array.from(FS.readFile(`/res/${name}`)), rebuilt);
  assert.ok(Buffer.from(held).equals(newBytes), 'the game holds the rebuilt picture');
  assert.ok(fromCache.has(`/res/${untouched}`), [...fromCache].join(' '));
  assert.ok(!fromCache.has(`/res/${rebuilt}`));
  assert.deepEqual(browserConsole.errors, []);
});
