// What the kill test knows of the game's store in the browser's storage,
// from the page's storage log (app/web/storage.js): the writes of every
// flush whose write-out had completed. The log's last lines may be lost
// with the killed browser, so the store found afterwards may hold more than
// the log says, never less: a saved stone is still in its slot with its
// place in the order, and no count is below its saved value. Only the keys
// of placements are compared: the slots, their order and the counts of
// kinds and levels (countProblems checks that those agree).

const placementKey = /^(Diamond_Enable|Diamond_Order|Shape_Counter|View_Done_Counter)_/;

// "key=value" texts of one logged request.
function writesOf(text) {
  return text.split(' ').filter(Boolean).map((write) => {
    const at = write.lastIndexOf('=');
    return [write.slice(0, at), Number(write.slice(at + 1))];
  }).filter(([key]) => placementKey.test(key));
}

// How a saved value may have moved on by later writes the log lost: a
// count only grows, and a filled slot and its order stay as they are.
function keeps(key, saved, found) {
  if (/^(Shape_Counter|View_Done_Counter)_/.test(key)) return found >= saved;
  if (key.startsWith('Diamond_Enable_') && saved !== 1) return found === saved || found === 1;
  if (key.startsWith('Diamond_Order_') && saved === 0) return true;
  return found === saved;
}

export class StoredState {
  saved = new Map();
  savedPlacements = 0;

  // One console line of the page; false for one that is no storage line.
  readLine(line) {
    const match = /^gem-storage saved( .*)?$/.exec(line);
    if (!match) return false;
    for (const [key, value] of writesOf(match[1] ?? '')) {
      this.saved.set(key, value);
      if (key.startsWith('Diamond_Enable_') && value === 1) ++this.savedPlacements;
    }
    return true;
  }

  // The problems of the store found after a kill (entries of the store
  // dump), one line each; the found state counts as saved from then on.
  check(entries) {
    const found = new Map(entries.filter(({ key }) => placementKey.test(key)).map(({ key, value }) => [key, value]));
    const problems = [...this.saved].filter(([key, value]) => !keeps(key, value, found.get(key) ?? 0)).sort()
      .map(([key, value]) => `${key} is ${found.get(key) ?? 'missing'} but ${value} was saved`);
    this.saved = found;
    return problems;
  }
}

// A level's slots as its scene shows them in the tree dump: the kind of
// each (slots from 1; [0] unused) and its centre in design points. A slot
// sprite is named after its stone's picture, and the panel's box of a kind
// (a button named after the kind's number) shows that picture. The scene
// adds its slot sprites from the last slot to the first.
export function slotsOf(tree) {
  if (!tree) return [null];
  const kindOfPicture = new Map();
  const stones = [];
  const visit = (node) => {
    if (node.type === 'engine::Button' && /^\d+$/.test(node.name)) {
      for (const child of node.children) if (child.type === 'engine::Sprite' && child.picture) kindOfPicture.set(child.picture, Number(node.name));
    }
    if (node.type === 'gem::PanZoomLayer') {
      for (const child of node.children) {
        if (child.name && child.name === child.picture) stones.push({ picture: child.name, at: { x: child.box[0] + child.box[2] / 2, y: child.box[1] + child.box[3] / 2 } });
      }
    }
    node.children.forEach(visit);
  };
  visit(JSON.parse(tree));
  return [null, ...stones.reverse().map(({ picture, at }) => ({ kind: kindOfPicture.get(picture), at }))];
}

// Problems, one line each, when a level's saved counts of kinds and of the
// whole level differ from its saved slots.
export function countProblems(level, slots, entries) {
  const saved = new Map(entries.map(({ key, value }) => [key, value]));
  const filled = new Map([[0, 0]]);
  for (let slot = 1; slot < slots.length; ++slot) {
    if (saved.get(`Diamond_Enable_${level}_${slot}`) !== 1) continue;
    filled.set(slots[slot].kind, (filled.get(slots[slot].kind) ?? 0) + 1);
    filled.set(0, filled.get(0) + 1);
  }
  const problems = [];
  const compare = (key, expected) => {
    if ((saved.get(key) ?? 0) !== expected) problems.push(`${key} is ${saved.get(key) ?? 0} but ${expected} of its slots are filled`);
  };
  for (const kind of new Set(slots.slice(1).map((slot) => slot.kind))) compare(`Shape_Counter_${level}_${kind}`, filled.get(kind) ?? 0);
  compare(`View_Done_Counter_${level}`, filled.get(0));
  return problems;
}
