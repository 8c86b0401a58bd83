// The game in Debian's chromium, headless, in a phone's viewport, played
// with touches found in the game's tree dump: from the loading screen
// through Play, Play and level 1 to its tutorial and past it; a pinch and
// the mouse wheel zoom the page; every slot filled by dragging brings the level-complete popup;
// every store flush written out to the browser's storage, timed; after a
// reload the store holds what it held and the level screen shows level 1
// full with its photo; the sound switch turns the effects down. Any error in
// the browser's console fails the test. GEM_WEB_DIR names the built folder
// (tools/web.sh).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { audioDump, findNode, pictureBox, sleep, storeDump, tapUntil, treeDump, waitUntil } from '../browser.mjs';
import { fillEverySlot, hasNode, levelBox, openGame, openLevelScreen, pinchBesideSlots, wheelBesideSlots } from './play.mjs';

// Waits until every flush asked for is in the browser's storage.
function allFlushesSaved(page) {
  return page.evaluate(() => {
    const { stats } = Module.gemStorage;
    return stats.flushesSaved === stats.flushesAsked;
  });
}

const pageScale = async (page) => findNode(await treeDump(page), (n) => n.type === 'gem::PanZoomLayer').scale[0];
const storedBool = (store, key) => store.find((entry) => entry.key === key)?.value;

test('a design played with touches in the browser survives a reload', async (t) => {
  const { folder, page, browserConsole, touch } = await openGame(t);

  await t.test('Play, Play and level 1 lead to its tutorial, and OK closes it', async () => {
    await openLevelScreen(page, touch);
    await tapUntil(page, touch, 'DM_Nacklash_Border_1.png', 'tutorial',
                   async () => pictureBox(await treeDump(page), 'BT_OK_BTN.png') !== null);
    await tapUntil(page, touch, 'BT_OK_BTN.png', 'end of the tutorial',
                   async () => pictureBox(await treeDump(page), 'BT_OK_BTN.png') === null);
    assert.ok(browserConsole.lines.includes('is connected: 1'), 'the game asked the browser, which is online');
    await page.screenshot({ path: join(folder, 'level-1.png'), scale: 'css' });
  });

  await t.test('two fingers spread zoom the page in, and together out again', async () => {
    await sleep(4);  // the entry animation
    await pinchBesideSlots(page, touch, 100, 300);
    await waitUntil('the page zoomed in', async () => (await pageScale(page)) > 1.5, 5);
    await pinchBesideSlots(page, touch, 300, 30);
    await waitUntil('the page at its smallest again', async () => (await pageScale(page)) === 1, 5);
  });

  await t.test("the mouse wheel zooms the page as in a desktop's browser", async () => {
    await wheelBesideSlots(page, -4);
    await waitUntil('the page zoomed in', async () => (await pageScale(page)) > 1.2, 5);
    await sleep(0.5);  // the wheel's pinch ends
    await wheelBesideSlots(page, 10);
    await waitUntil('the page at its smallest again', async () => (await pageScale(page)) === 1, 5);
    await sleep(0.5);
  });

  await t.test('every slot filled by dragging brings the level-complete popup', async () => {
    await fillEverySlot(page, touch);
    await waitUntil('the level-complete popup', async () =>
      findNode(await treeDump(page), (n) => n.picture === 'BT_LCPopup.png' && n.visible && n.scale[0] === 0.6) !== null, 10);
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
    await sleep(1.5);  // the photo's write-out, once a second
    const before = await storeDump(page);
    assert.ok(before.length > 0);
    await page.reload();
    await waitUntil('the loading screen again', () => hasNode(page, 'gem::Loading_Screen'));
    assert.deepEqual(await storeDump(page), before);
  });

  await t.test('the level screen shows level 1 full, with its photo', async () => {
    await openLevelScreen(page, touch);
    const level1 = levelBox(await treeDump(page), 1);
    assert.equal(level1.percent, '100.00%');
    assert.ok(level1.pictures.includes('Nacklace_Photo_1.png'), `level 1 shows ${level1.pictures}`);
    assert.equal(levelBox(await treeDump(page), 2).percent, '0.00%');
    await page.screenshot({ path: join(folder, 'level-screen.png'), scale: 'css' });
  });

  await t.test('the sound switch turns the effects down and is kept', async () => {
    assert.equal((await audioDump(page)).effects, 1);
    await tapUntil(page, touch, 'BT_SETTING.png', 'settings popup', async () =>
      findNode(await treeDump(page), (n) => n.picture === 'BT_Setting_Popup.png' && n.scale[0] === 0.6) !== null);
    await tapUntil(page, touch, 'BT_ON.png', 'sound switched off', async () => storedBool(await storeDump(page), 'SoundOn') === false);
    assert.equal((await audioDump(page)).effects, 0.001);
  });

  assert.deepEqual(browserConsole.errors, []);
});
