// The game in Debian's chromium, headless, in a phone's viewport, played
// with touches found in the game's tree dump: from the loading screen
// through Play, Play and level 1 to its tutorial and past it; every store
// flush written out to the browser's storage, timed; after a reload the
// store holds what it held. Any error in the browser's console fails the
// test. GEM_WEB_DIR names the built folder (tools/web.sh).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pictureBox, servePhonePage, sleep, storeDump, tapUntil, TouchScreen, treeDump, waitUntil } from '../browser.mjs';

const folder = process.env.GEM_WEB_DIR;
const hasNode = (type) => async (page) => (await treeDump(page)).includes(`"type":"${type}"`);

async function openLevelScreen(page, touch) {
  await waitUntil('the loading screen', () => hasNode('gem::Loading_Screen')(page));
  await tapUntil(page, touch, 'MS_Play.png', 'main menu', () => hasNode('gem::MainScreen')(page));
  await tapUntil(page, touch, 'MS_Play.png', 'level screen', async () => pictureBox(await treeDump(page), 'LS_Box.png') !== null);
  await sleep(1);
}

// Waits until every flush asked for is in the browser's storage.
function allFlushesSaved(page) {
  return page.evaluate(() => {
    const { stats } = Module.gemStorage;
    return stats.flushesSaved === stats.flushesAsked;
  });
}

test('a design played with touches in the browser survives a reload', async (t) => {
  const { server, page, browserConsole } = await servePhonePage(t, folder);
  await page.goto(server.url);
  const touch = await TouchScreen.of(page);

  await t.test('Play, Play and level 1 lead to its tutorial, and OK closes it', async () => {
    await openLevelScreen(page, touch);
    await tapUntil(page, touch, 'DM_Nacklash_Border_1.png', 'tutorial',
                   async () => pictureBox(await treeDump(page), 'BT_OK_BTN.png') !== null);
    await tapUntil(page, touch, 'BT_OK_BTN.png', 'end of the tutorial',
                   async () => pictureBox(await treeDump(page), 'BT_OK_BTN.png') === null);
    await page.screenshot({ path: join(folder, 'level-1.png') });
  });

  await t.test('the flushes of this visit are written out to the storage', async (step) => {
    await waitUntil('every flush saved', () => allFlushesSaved(page), 10);
    const flushMs = await page.evaluate(() => Module.gemStorage.stats.flushMs);
    assert.ok(flushMs.length > 0, 'the store flushed at least once');
    const sorted = [...flushMs].sort((a, b) => a - b);
    step.diagnostic(`write-through per flush (${sorted.length}): median ${sorted[sorted.length >> 1].toFixed(1)} ms, ` +
                    `slowest ${sorted.at(-1).toFixed(1)} ms`);
  });

  await t.test('after a reload the store holds what it held before', async () => {
    const before = await storeDump(page);
    assert.ok(before.length > 0);
    await page.reload();
    await waitUntil('the loading screen again', () => hasNode('gem::Loading_Screen')(page));
    assert.deepEqual(await storeDump(page), before);
  });

  assert.deepEqual(browserConsole.errors, []);
});
