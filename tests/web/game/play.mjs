// How the browser tests get about the game: taps on pictures found in the
// tree dump, the way from the loading screen to the level screen, the level
// screen's boxes, and a design filled kind by kind with touch drags across
// its slots, as a player's finger would.
import assert from 'node:assert/strict';
import { centreOf, findNode, pictureBox, sleep, treeDump, treeNodes, waitUntil } from '../browser.mjs';

export const hasNode = async (page, type) => findNode(await treeDump(page), (n) => n.type === type) !== null;

// Taps `picture` until `arrived` holds: a screen takes taps only once its
// entry is over, which takes longer in a slow browser.
export async function tapUntil(page, touch, picture, what, arrived) {
  for (let tries = 0; tries < 30; ++tries) {
    if (await arrived()) return;
    const box = pictureBox(await treeDump(page), picture);
    if (box) await touch.tap(centreOf(box));
    await sleep(1);
  }
  assert.fail(`no ${what} after tapping ${picture}`);
}

export async function openMainMenu(page, touch) {
  await waitUntil('the loading screen', () => hasNode(page, 'gem::Loading_Screen'));
  await tapUntil(page, touch, 'MS_Play.png', 'main menu', () => hasNode(page, 'gem::MainScreen'));
}

export async function openLevelScreen(page, touch) {
  await openMainMenu(page, touch);
  await tapUntil(page, touch, 'MS_Play.png', 'level screen', async () => pictureBox(await treeDump(page), 'LS_Box.png') !== null);
  await sleep(1);
}

// What the level screen's box of `level` shows: its place ([x, y]), its
// percentage and its pictures.
export function levelBox(tree, level) {
  const box = findNode(tree, (n) => n.type === 'engine::Button' && n.tag === level);
  if (!box) return null;
  const inside = [...treeNodes(box)];
  return {
    place: box.box.slice(0, 2),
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

// Two fingers spread from `fromDistance` to `toDistance` apart, level, at
// the first height (from the page's middle up) where neither lands near a
// slot: a finger that lands on an empty slot fills it instead of pinching.
export async function pinchBesideSlots(page, touch, fromDistance, toDistance) {
  const margin = 12;
  const boxes = slotsOf(await treeDump(page)).map((n) => n.box);
  const nearASlot = (p) => boxes.some(([x, y, w, h]) =>
    p.x > x - margin && p.x < x + w + margin && p.y > y - margin && p.y < y + h + margin);
  for (let y = 568; y < 1000; y += 10) {
    const fingers = [{ x: 320 - fromDistance / 2, y }, { x: 320 + fromDistance / 2, y }];
    if (!fingers.some(nearASlot)) return touch.pinch({ x: 320, y }, fromDistance, toDistance);
  }
  assert.fail('no room beside the slots for a pinch');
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
