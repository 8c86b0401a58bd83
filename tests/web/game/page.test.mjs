// What the page gives the game in Debian's chromium, in a phone's viewport:
// the browser's audio, which starts at the first touch as a phone's does;
// the address's ?order= orders the level screen; rotating the phone fits
// the game to the screen again; the privacy button opens its page in a tab
// of its own; the browser says whether it is online; Escape and the
// browser's Back are the Back key; the exit
// popup's Yes on the main menu ends on the quiet screen, whose button plays
// again. Any error in the browser's console fails the test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { becomes, findNode, phone, pictureBox, tapUntil, treeDump, waitUntil } from '../browser.mjs';
import { hasNode, levelBox, openGame, openMainMenu } from './play.mjs';

// Levels 3, 1 and 2 first, then the rest in their own order.
const order = [3, 1, 2, ...Array.from({ length: 45 }, (_, i) => i + 4)].join(',');

const audioState = (page) => page.evaluate(() => Module.SDL2?.audioContext?.state);
const menuScale = async (page) => findNode(await treeDump(page), (n) => n.type === 'gem::MainScreen')?.scale;
const exitPopupOpen = async (page) =>
  findNode(await treeDump(page), (n) => n.picture === 'BT_EXIT_POPUP.png' && n.visible && n.scale[0] === 0.6) !== null;

// Presses Back (`press`) until the exit popup opens (a scene hears no key
// while it fades in), then taps its Yes until `arrived` holds.
async function backThenYes(page, touch, press, what, arrived) {
  let opened = false;
  for (let tries = 0; tries < 5 && !opened; ++tries) {
    await press();
    opened = await becomes(() => exitPopupOpen(page), 3);
  }
  assert.ok(opened, 'Back opens the exit popup');
  await tapUntil(page, touch, 'BT_YES.png', what, arrived);
}

test('the page orders, fits, opens the privacy page, goes back and ends quietly', async (t) => {
  const { context, page, browserConsole, touch } = await openGame(t, `?order=${order}`);

  // A phone's browser holds the audio until the page is touched; headless
  // chromium plays at once, so the test holds it as a phone would.
  await t.test("the first touch starts the browser's audio", async () => {
    await waitUntil('the loading screen', () => hasNode(page, 'gem::Loading_Screen'));
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await audioState(page), 'suspended');
    await touch.tap({ x: 320, y: 1000 });
    await waitUntil('the audio running', async () => (await audioState(page)) === 'running', 5);
  });

  await t.test('turning the phone fits the main menu to the screen again', async () => {
    await openMainMenu(page, touch);
    const upright = await menuScale(page);
    assert.ok(upright[0] === 1 && upright[1] < 1, `upright: ${upright}`);
    await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
    await waitUntil('the menu fitted sideways', async () => (await menuScale(page))?.[1] === 1, 10);
    assert.ok((await menuScale(page))[0] < 0.5);
    await page.setViewportSize(phone.viewport);
    await waitUntil('the menu fitted upright again', async () => (await menuScale(page))?.[0] === 1, 10);
    assert.deepEqual(await menuScale(page), upright);
  });

  await t.test('the privacy button opens the privacy page in a tab of its own', async () => {
    let opened = null;
    context.on('page', (tab) => (opened = tab));
    await tapUntil(page, touch, 'MS_privacy_policy.png', 'privacy tab', async () => opened !== null);
    assert.match(opened.url(), /\/res\/privacy_policy\.html$/);
    await opened.close();
  });

  await t.test("the address's order puts level 3 first on the level screen", async () => {
    await tapUntil(page, touch, 'MS_Play.png', 'level screen', async () => pictureBox(await treeDump(page), 'LS_Box.png') !== null);
    const tree = await treeDump(page);
    const [first, second] = [levelBox(tree, 3).place, levelBox(tree, 1).place];
    assert.equal(first[1], second[1], 'levels 3 and 1 on one row');
    assert.ok(first[0] < second[0], `level 3 at ${first}, level 1 at ${second}`);
  });

  await t.test('told offline, opening a level hears so; Escape is the Back key', async () => {
    // The browser says it is offline while the design's files still come:
    // a browser truly offline could not fetch a design it has not kept.
    await page.evaluate(() => Object.defineProperty(Navigator.prototype, 'onLine', { get: () => false, configurable: true }));
    await tapUntil(page, touch, 'LS_Box.png', 'level 3', () => hasNode(page, 'gem::Diamond_Move'), (tree) => levelBox(tree, 3)?.centre);
    assert.ok(browserConsole.lines.includes('is connected: 0'), 'the game asked the browser, which is offline');
    await backThenYes(page, touch, () => page.keyboard.press('Escape'), 'level screen', () => hasNode(page, 'gem::LevelScreen'));
    await backThenYes(page, touch, () => page.keyboard.press('Escape'), 'main menu', () => hasNode(page, 'gem::MainScreen'));
  });

  await t.test("the browser's Back is the Back key: Yes on the main menu ends quietly", async () => {
    await backThenYes(page, touch, () => page.evaluate(() => history.back()), 'quiet screen', () => page.isVisible('#ended'));
    assert.equal(await treeDump(page), '', 'no game runs');
    await page.click('#again');
    await waitUntil('the loading screen again', () => hasNode(page, 'gem::Loading_Screen'));
  });

  assert.deepEqual(browserConsole.errors, []);
});
