// How the browser tests get about the game: the game opened in a phone's
// browser, the way from the loading screen to the level screen, the level
// screen's boxes, and a design filled kind by kind with touch drags across
// its slots, as a player's finger would.
import assert from 'node:assert/strict';
import {
  centreOf, cssPoint, findNode, phone, pictureBox, servePhonePage, sleep, tapUntil, TouchScreen, treeDump, treeNodes, waitUntil,
} from '../browser.mjs';

// The built game (GEM_WEB_DIR, tools/web.sh) served isolated and opened in
// a phone's browser at `query` (the address's ?...); all of it closes when
// the test `t` ends.
export async function openGame(t, query = '') {
  const folder = process.env.GEM_WEB_DIR;
  const { server, context, page, browserConsole } = await servePhonePage(t, folder);
  await page.goto(server.url + query);
  return { folder, context, page, browserConsole, touch: await TouchScreen.of(page) };
}

export const hasNode = async (page, type) => findNode(await treeDump(page), (n) => n.type === type) !== null;

export async function openMainMenu(page, touch) {
  await waitUntil('the loading screen', () => hasNode(page, 'gem::Loading_Screen'));
  await tapUntil(page, touch, 'MS_Play.png', 'main menu', () => hasNode(page, 'gem::MainScreen'));
}

export async function openLevelScreen(page, touch) {
  await openMainMenu(page, touch);
  await tapUntil(page, touch, 'MS_Play.png', 'level screen', async () => pictureBox(await treeDump(page), 'LS_Box.png') !== null);
  await sleep(1);
}

// What the level screen's box of `level` shows: its place ([x, y]) and
// centre, its percentage and its pictures.
export function levelBox(tree, level) {
  const box = findNode(tree, (n) => n.type === 'engine::Button' && n.tag === level);
  if (!box) return null;
  const inside = [...treeNodes(box)];
  return {
    place: box.box.slice(0, 2),
    centre: centreOf(box.box),
    percent: inside.find((n) => n.text?.endsWith('%'))?.text,
    pictures: inside.filter((n) => n.visible && n.picture).map((n) => n.picture),
  };
}

// The design's slots: the page's sprites named after the stone they take.
function slotsOf(tree) {
  const layer = findNode(tree, (n) => n.type === 'gem::PanZoomLayer');
  return (layer?.children ?? []).filter((n) => n.name === n.picture && n.name.endsWith('.png'));
}

// The design's empty slots (design points), by the stone picture each takes.
function emptySlotsByKind(tree) {
  const byKind = new Map();
  for (const slot of slotsOf(tree).filter((n) => n.tag === -1)) {
    byKind.set(slot.name, [...(byKind.get(slot.name) ?? []), centreOf(slot.box)]);
  }
  return byKind;
}

// The first point (from the page's middle up) with room for two fingers
// `spread` design points apart, level, neither near a slot: a finger that
// lands on an empty slot fills it instead of pinching.
function pointBesideSlots(tree, spread) {
  const margin = 12;
  const boxes = slotsOf(tree).map((n) => n.box);
  const nearASlot = (p) => boxes.some(([x, y, w, h]) =>
    p.x > x - margin && p.x < x + w + margin && p.y > y - margin && p.y < y + h + margin);
  for (let y = 568; y < 1000; y += 10) {
    if (![320 - spread / 2, 320 + spread / 2].some((x) => nearASlot({ x, y }))) return { x: 320, y };
  }
  assert.fail('no room beside the slots for two fingers');
}

// Two fingers spread from `fromDistance` to `toDistance` apart, beside the slots.
export async function pinchBesideSlots(page, touch, fromDistance, toDistance) {
  const centre = pointBesideSlots(await treeDump(page), fromDistance);
  await touch.pinch(centre, fromDistance, toDistance);
}

// The mouse wheel turned `notches` (negative: up) with the pointer beside
// the slots, where the game's two pinching fingers begin.
export async function wheelBesideSlots(page, notches) {
  const centre = pointBesideSlots(await treeDump(page), 80);
  const css = cssPoint(centre.x, centre.y, page.viewportSize());
  await page.mouse.move(css.x, css.y);
  for (let notch = 0; notch < Math.abs(notches); ++notch) {
    // A notch scrolls 100 CSS pixels; the wheel's delta is in device pixels.
    await page.mouse.wheel(0, Math.sign(notches) * 100 * phone.deviceScaleFactor);
    await sleep(0.05);
  }
}

const emptySlotCount = (byKind) => [...byKind.values()].reduce((sum, slots) => sum + slots.length, 0);

// Fills every slot of the open design with drags: across the empty slots of
// each kind in turn, until one fills (the selected kind; a drag that starts
// on another kind's slot pans the page instead), then waits for the next
// kind to be selected once that kind is done.
export async function fillEverySlot(page, touch) {
  for (let rounds = 0; rounds < 40; ++rounds) {
    const before = emptySlotsByKind(await treeDump(page));
    if (before.size === 0) return;
    for (const [kind, slots] of before) {
      await touch.drag(slots);
      await sleep(0.5);
      const after = emptySlotsByKind(await treeDump(page));
      if (emptySlotCount(after) === emptySlotCount(before)) continue;
      if (!after.has(kind)) await sleep(2.6);  // the finished kind's box leaves, the next is chosen
      break;
    }
  }
  assert.fail(`slots left empty: ${JSON.stringify([...emptySlotsByKind(await treeDump(page))])}`);
}
