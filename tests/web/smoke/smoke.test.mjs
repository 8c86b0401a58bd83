// Runs the library smoke program in Debian's chromium, headless, in a phone's
// viewport: every library must report what it loaded, the drawn picture must
// show on the canvas, and the SQLite file in IndexedDB must count a second
// start after a reload. Any error in the browser's console fails the test.
// GEM_WEB_SMOKE_DIR names the built folder (tools/web-smoke.sh builds it);
// GEM_WEB_SMOKE_THREADS=1 serves it cross-origin isolated for workers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serveFolder } from '../../../tools/web_server.mjs';

const folder = process.env.GEM_WEB_SMOKE_DIR;
const threads = process.env.GEM_WEB_SMOKE_THREADS === '1';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];

// Width and height from a PNG's header, read here rather than by the program.
async function pngSize(file) {
  const bytes = await readFile(file);
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

// Collects the page's console; waitFor resolves with the first line matching
// a pattern, or fails with everything seen when an error or the time comes.
function watchConsole(page) {
  const lines = [];
  const errors = [];
  page.on('console', (message) => (message.type() === 'error' ? errors : lines).push(message.text()));
  page.on('pageerror', (error) => errors.push(String(error)));
  async function waitFor(pattern, seconds = 60) {
    for (const until = Date.now() + seconds * 1000; Date.now() < until; ) {
      const found = lines.map((line) => line.match(pattern)).find(Boolean);
      if (found) return found;
      if (errors.length) break;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.fail(`no line matching ${pattern}\nconsole:\n${lines.join('\n')}\nerrors:\n${errors.join('\n')}`);
  }
  return { lines, errors, waitFor };
}

test('the web libraries load, draw and keep a SQLite file through a reload', async (t) => {
  assert.ok(folder, 'GEM_WEB_SMOKE_DIR must name the built smoke folder');
  const server = await serveFolder(folder, { crossOriginIsolated: threads });
  t.after(() => server.close());
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: browserArgs });
  t.after(() => browser.close());
  const page = await (await browser.newContext(phone)).newPage();
  const browserConsole = watchConsole(page);
  await page.goto(server.url);

  await t.test('each library reports what it loaded', async (step) => {
    const [, renderer] = await browserConsole.waitFor(/^smoke: renderer (\S+)$/);
    step.diagnostic(`SDL renderer: ${renderer}`);
    const picture = await pngSize(join(folder, 'res', 'picture.png'));
    await browserConsole.waitFor(new RegExp(`^smoke: png ${picture.width}x${picture.height}$`));
    const [, width, height] = await browserConsole.waitFor(/^smoke: text (\d+)x(\d+)$/);
    assert.ok(Number(width) > 0 && Number(height) > 0);
    const [, bytes, seconds] = await browserConsole.waitFor(/^smoke: mp3 (\d+) bytes decoded, ([\d.]+) s$/);
    // 44.1 kHz, two channels of 16 bits: the decoded length agrees with the duration.
    const expected = Number(seconds) * 44100 * 4;
    assert.ok(Math.abs(Number(bytes) - expected) < 0.05 * expected, `${bytes} bytes for ${seconds} s`);
    step.diagnostic(`mp3: ${bytes} bytes decoded for ${seconds} s`);
    if (threads) await browserConsole.waitFor(/^smoke: picture decoded on a worker$/);
  });

  await t.test('the picture is drawn on the canvas', async () => {
    await browserConsole.waitFor(/^smoke: drawn pixel at \d+,\d+ matches$/);
    await browserConsole.waitFor(/^smoke: frames drawn$/);
    await page.screenshot({ path: join(folder, 'smoke.png') });
  });

  await t.test('the store in IndexedDB counts a second start after a reload', async () => {
    await browserConsole.waitFor(/^smoke: sqlite [\d.]+ run 1$/);
    await browserConsole.waitFor(/^smoke: store saved$/);
    browserConsole.lines.length = 0;
    await page.reload();
    await browserConsole.waitFor(/^smoke: sqlite [\d.]+ run 2$/);
  });

  await t.test('the page is cross-origin isolated exactly when it runs workers', async () => {
    assert.equal(await page.evaluate(() => globalThis.crossOriginIsolated), threads);
  });

  assert.deepEqual(browserConsole.errors, []);
});
