// The game's progress in the browser's storage survives a killed browser:
// Debian's chromium (headless, a phone's viewport, one profile folder kept
// over the whole test) opens a design, a finger drags over the empty slots
// of its selected kind, and at a random moment after the first stone the
// browser's whole process group gets SIGKILL (a few browsers at once). The page is then opened
// again, and its store must hold every placement whose write-out had
// completed, and nothing but what the write-outs under way carried
// (stored_state.mjs); the counts of every design played must agree with
// its slots. Any error in the browser's console fails the test.
//
//   GEM_WEB_DIR=build/web node --test tests/web/kill/
//   (bash tools/web.sh test-kill builds the web version and runs it)
// GEM_WEB_KILLS sets the number of kills (50 unless set; 500 for a long
// run), GEM_WEB_KILL_SEED the seed of the random moments and designs (1).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveFolder } from '../../../tools/web_server.mjs';
import { launchPhoneWithProfile, pictureBox, sleep, storeDump, TouchScreen, treeDump, waitUntil } from '../browser.mjs';
import { countProblems, slotsOf, StoredState } from './stored_state.mjs';

const folder = process.env.GEM_WEB_DIR;
const kills = Number(process.env.GEM_WEB_KILLS ?? 50);
const seed = Number(process.env.GEM_WEB_KILL_SEED ?? 1);
const levels = 48;
// The finger's pace over the slots, and the most slots of one stroke.
const stepSeconds = 0.02;
const strokeSlots = 10;
// Browsers killed at once, each on its own profile: a kill test spends
// most of its time waiting for a page to load and a design to take touches,
// so one browser a core (at least two, at most six; GEM_WEB_KILL_BROWSERS
// sets another number).
const browsers = Number(process.env.GEM_WEB_KILL_BROWSERS ?? Math.min(6, Math.max(2, availableParallelism())));

// A small seeded generator (mulberry32): the same seed, the same run.
function randomFrom(start) {
  let state = start >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
}

// The browser's first process, which leads the group of all of them: the
// child of this test started on `profile`.
function browserProcess(profile) {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const parent = /^\d+ \(.*\) \S (\d+)/.exec(readFileSync(`/proc/${pid}/stat`, 'utf8'))[1];
      const commandLine = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (Number(parent) === process.pid && commandLine.includes(`--user-data-dir=${profile}`)) return Number(pid);
    } catch {
      // gone meanwhile
    }
  }
  assert.fail('the browser process was not found');
}

class KillRun {
  constructor(server, profile, randomSeed) {
    this.server = server;
    this.profile = profile;
    this.random = randomFrom(randomSeed);
    this.stored = new StoredState();
    this.slots = new Map();  // level -> slots, once seen
    this.full = new Set();
    this.problems = [];
    this.errors = [];
    this.killsDone = 0;
    this.halted = false;  // set when another browser failed
  }

  async open() {
    assert.ok(!this.halted, 'stopped: another browser failed');
    this.context = await launchPhoneWithProfile(this.profile);
    await this.context.addInitScript(() => { window.gemStorageLog = true; });
    this.page = this.context.pages()[0] ?? (await this.context.newPage());
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
      else this.stored.readLine(message.text());
    });
    this.page.on('pageerror', (error) => this.errors.push(String(error)));
    this.touch = await TouchScreen.of(this.page);
  }

  async kill() {
    process.kill(-browserProcess(this.profile), 'SIGKILL');
    await this.context.close().catch(() => {});
    ++this.killsDone;
  }

  // The store as the page finds it on opening, before any design is.
  async checkStore(after) {
    await this.page.goto(this.server.url);
    await waitUntil('the program', async () => (await treeDump(this.page)) !== '');
    const entries = await storeDump(this.page);
    if (this.killsDone === 0) return entries;  // nothing stored yet to check
    for (const problem of this.stored.check(entries)) this.problems.push(`${after}: ${problem}`);
    for (const [level, slots] of this.slots) {
      for (const problem of countProblems(level, slots, entries)) this.problems.push(`${after}: ${problem}`);
      if (slots.slice(1).every((_, at) => entries.some(({ key, value }) => key === `Diamond_Enable_${level}_${at + 1}` && value === 1))) this.full.add(level);
    }
    return entries;
  }

  nextLevel() {
    const open = [...Array(levels).keys()].map((at) => at + 1).filter((level) => !this.full.has(level));
    return open[Math.floor(this.random() * open.length)];
  }

  // The design opened: its slots, once its panel shows every kind.
  async openLevel(level) {
    await this.page.goto(`${this.server.url}?level=${level}`);
    let slots = [];
    await waitUntil('the design', async () => {
      slots = slotsOf(await treeDump(this.page));
      return slots.length > 1 && slots.slice(1).every((slot) => slot.kind);
    });
    this.slots.set(level, slots);
    return slots;
  }

  // A finger over some empty slots of the selected kind (the first kind
  // with one), there and back, again and again (the design takes no
  // touches for its first seconds) until the first stone is saved and then
  // for one stroke more; a kill (this.stopped) ends it.
  async place(level, slots, entries) {
    const filled = (slot) => entries.some(({ key, value }) => key === `Diamond_Enable_${level}_${slot}` && value === 1);
    const empty = slots.map((slot, at) => ({ ...slot, slot: at })).slice(1).filter(({ slot }) => !filled(slot));
    const kind = Math.min(...empty.map((slot) => slot.kind));
    const path = empty.filter((slot) => slot.kind === kind).slice(0, strokeSlots).map((slot) => slot.at);
    const stroke = [...path, ...[...path].reverse()];
    const placedBefore = this.stored.savedPlacements;
    const placed = () => this.stored.savedPlacements > placedBefore;
    this.stopped = false;
    for (let strokes = 0; !placed() && !this.stopped; ++strokes) {
      assert.ok(strokes < 40, `no stone saved in level ${level}`);
      const ok = pictureBox(await treeDump(this.page), 'BT_OK_BTN.png');
      if (ok) await this.touch.tap({ x: ok[0] + ok[2] / 2, y: ok[1] + ok[3] / 2 });
      await this.drag(stroke);
    }
    if (!this.stopped) await this.drag(stroke);
  }

  // At a random moment after the first stone is saved, within the time one
  // stroke takes, the kill.
  async placeAndKill(level, slots, entries) {
    const placedBefore = this.stored.savedPlacements;
    let fingerError = null;
    const finger = this.place(level, slots, entries).catch((error) => { if (!this.stopped) fingerError = error; });
    await waitUntil('the first stone saved', async () => this.stored.savedPlacements > placedBefore || fingerError !== null, 120);
    if (fingerError) throw fingerError;
    await sleep(this.random() * 2 * strokeSlots * stepSeconds);
    this.stopped = true;
    await this.kill();
    await finger;
  }

  async drag(stroke) {
    await this.touch.send('touchStart', [stroke[0]]);
    for (const point of stroke) {
      await sleep(stepSeconds);
      await this.touch.send('touchMove', [point]);
    }
    await this.touch.send('touchEnd', []);
  }
}

// One browser's share of the kills, on a profile folder of its own.
async function killRepeatedly(run, browser, share) {
  try {
    for (let kill = 1; kill <= share; ++kill) {
      await run.open();
      const entries = await run.checkStore(`browser ${browser}, after kill ${kill - 1}`);
      const level = run.nextLevel();
      assert.ok(level, 'every design is full');
      await run.placeAndKill(level, await run.openLevel(level), entries);
    }
    await run.open();
    await run.checkStore(`browser ${browser}, after kill ${share}`);
  } finally {
    await run.context?.close().catch(() => {});
    rmSync(run.profile, { recursive: true, force: true });
  }
}

// Every browser's share at once. The first failure closes every browser, so
// that the others fail at once too instead of playing on (the test's process
// would wait for them); it is the error reported.
async function killInEveryBrowser(server, shares) {
  const runs = shares.map((_, browser) => new KillRun(server, mkdtempSync(join(tmpdir(), 'gem-kill-profile-')), seed + browser));
  let firstError = null;
  await Promise.all(runs.map((run, browser) => killRepeatedly(run, browser, shares[browser]).catch(async (error) => {
    if (firstError) return;
    firstError = error;
    for (const other of runs) other.halted = true;
    await Promise.all(runs.map((other) => other.context?.close().catch(() => {})));
  })));
  if (firstError) throw firstError;
  return runs;
}

// The time from a placement's flushes to the end of the write-out holding
// them, for stones placed by a finger with no kill. The three writes of a
// placement (its kind's count, its slot, the level's count) share one
// write-out, so the storage never holds a slot without its counts.
test('every placement is written out whole, and its time is reported', async (t) => {
  assert.ok(folder, 'GEM_WEB_DIR must name the built web folder');
  const server = await serveFolder(folder, { crossOriginIsolated: true });
  t.after(() => server.close());
  const profile = mkdtempSync(join(tmpdir(), 'gem-kill-profile-'));
  const run = new KillRun(server, profile, seed);
  // The browser first: it writes into its profile until it has closed.
  t.after(async () => {
    await run.context?.close();
    rmSync(profile, { recursive: true, force: true });
  });
  await run.open();
  const level = 2;
  const slots = await run.openLevel(level);
  await run.place(level, slots, []);
  await waitUntil('every flush saved', () => run.page.evaluate(() => Module.gemStorage.stats.flushesSaved === Module.gemStorage.stats.flushesAsked));
  const saved = await run.page.evaluate(() => Module.gemStorage.stats.saved);
  const placements = saved.filter(({ writes }) => writes.some((write) => /^Diamond_Enable_\d+_\d+=1$/.test(write)));
  assert.ok(placements.length > 0, 'stones were placed');
  for (const { writes } of placements) {
    const keys = writes.map((write) => write.split('=')[0].replace(/_\d+$/, '').replace(/_\d+$/, ''));
    assert.deepEqual([...new Set(keys)].sort(), ['Diamond_Enable', 'Diamond_Order', 'Shape_Counter', 'View_Done_Counter'], writes.join(' '));
  }
  const ms = placements.map((placement) => placement.ms).sort((a, b) => a - b);
  const at = (share) => ms[Math.min(ms.length - 1, Math.floor(share * ms.length))].toFixed(1);
  t.diagnostic(`write-through per placement (${ms.length}): median ${at(0.5)} ms, p95 ${at(0.95)} ms, slowest ${ms.at(-1).toFixed(1)} ms`);
  assert.deepEqual(run.errors, []);
});

test(`the store survives ${kills} kills of the browser while stones are placed`, async (t) => {
  assert.ok(folder, 'GEM_WEB_DIR must name the built web folder');
  const server = await serveFolder(folder, { crossOriginIsolated: true });
  t.after(() => server.close());
  const started = Date.now();
  const shares = [...Array(browsers).keys()].map((browser) => Math.floor((kills + browser) / browsers));
  const runs = await killInEveryBrowser(server, shares);

  const sum = (count) => runs.reduce((total, run) => total + count(run), 0);
  t.diagnostic(`${sum((run) => run.killsDone)} kills, ${sum((run) => run.stored.savedPlacements)} saved placements, ` +
               `seed ${seed}, ${browsers} browsers at once, ${((Date.now() - started) / 1000).toFixed(0)} s`);
  assert.deepEqual(runs.flatMap((run) => run.problems), []);
  assert.deepEqual(runs.flatMap((run) => run.errors), []);
});
