// Headless Chromium for the page checks, driven over the DevTools protocol: found on PATH (or
// at DOUSE_CHROMIUM), started with a fresh profile and without any network of its own, as a
// phone (a portrait viewport, a device scale factor, touch).
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import CDP from 'chrome-remote-interface';

export const c_Phone = { width: 412, height: 915, deviceScaleFactor: 2.6 };

export function findChromium() {
  const named = process.env.DOUSE_CHROMIUM;
  if (named) return named;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export function chromiumFlags(profile) {
  const flags = [
    '--headless=new',
    // WebGL 2 without a GPU: ANGLE on SwiftShader
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-extensions',
    // a page in the background must keep its timers: the checks hide the page on purpose
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    `--user-data-dir=${profile}`,
    '--remote-debugging-port=0',
  ];
  // Chromium's sandbox can't run as root; for anyone else it stays on
  if (typeof process.getuid === 'function' && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

export class Browser {
  static async launch(executable) {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'douse-chromium-'));
    const child = spawn(executable, [...chromiumFlags(profile), 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
    const port = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error(`Chromium did not start within 30 s:\n${text}`)), 30000);
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const found = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
        if (found) {
          clearTimeout(timer);
          resolve(Number(found[1]));
        }
      });
      child.once('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`Chromium stopped at its start (exit ${code}):\n${text}`));
      });
    });
    child.stderr.resume();
    return new Browser(child, port, profile);
  }

  constructor(child, port, profile) {
    this.child = child;
    this.port = port;
    this.profile = profile;
  }

  // A new tab as the phone; answers a Page with the protocol's domains enabled.
  async newPhonePage() {
    const target = await CDP.New({ port: this.port, url: 'about:blank' });
    const client = await CDP({ port: this.port, target });
    const page = new Page(client, target, this.port);
    await page.init();
    return page;
  }

  async close() {
    const exited = new Promise((resolve) => this.child.once('exit', resolve));
    // asked to close, Chromium ends its helper processes with it
    try {
      const client = await CDP({ port: this.port, target: (targets) => targets.find((t) => t.type === 'browser') ?? targets[0] });
      await client.Browser.close();
    } catch {
      this.child.kill('SIGTERM');
    }
    await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
    if (this.child.exitCode === null && this.child.signalCode === null) this.child.kill('SIGKILL');
    // its helpers may still be letting go of the profile for a moment
    for (let attempt = 0; ; ++attempt) {
      try {
        rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (error) {
        if (attempt >= 20) {
          console.warn(`The browser's profile ${this.profile} could not be removed: ${error.message}`);
          return;
        }
        await new Promise((resolve) => setTimeout(resolve, 250));
      }
    }
  }
}

export class Page {
  constructor(client, target, port) {
    this.client = client;
    this.target = target;
    this.port = port;
    this.console = [];
  }

  async init() {
    const { Page: page, Runtime, Emulation } = this.client;
    await Promise.all([page.enable(), Runtime.enable()]);
    Runtime.consoleAPICalled(({ type, args }) => {
      this.console.push(`${type}: ${args.map((a) => a.value ?? a.description ?? '').join(' ')}`);
    });
    Runtime.exceptionThrown(({ exceptionDetails }) => {
      this.console.push(`exception: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    });
    await Emulation.setDeviceMetricsOverride({ ...c_Phone, mobile: true });
    await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  }

  // Runs an expression in the page (awaiting a promise it gives) and answers its value.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({
      expression,
      awaitPromise: true,
      returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Polls an expression until it is truthy; answers that value.
  async waitFor(expression, what, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > end) {
        throw new Error(`Waited ${timeoutMs / 1000} s for ${what}; the page said:\n${this.console.slice(-20).join('\n')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  async goto(url) {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({ url });
    await loaded;
  }

  async reload() {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.reload({ ignoreCache: true });
    await loaded;
  }

  // One finger: down at `from`, moved in steps to `to` over `ms`, held there until `holdWhile`
  // answers false (or `holdMs` passed), lifted. CSS pixels.
  async drag(from, to, { steps = 20, ms = 1000, holdMs = 0, holdWhile = null } = {}) {
    const { Input } = this.client;
    const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: point(from) });
    for (let i = 1; i <= steps; ++i) {
      const share = i / steps;
      await new Promise((resolve) => setTimeout(resolve, ms / steps));
      await Input.dispatchTouchEvent({
        type: 'touchMove',
        touchPoints: point({ x: from.x + (to.x - from.x) * share, y: from.y + (to.y - from.y) * share }),
      });
    }
    if (holdMs > 0) {
      // a finger that rests still sends no events; keep the touch alive with moves in place
      const end = Date.now() + holdMs;
      while (Date.now() < end && (!holdWhile || (await holdWhile()))) {
        await new Promise((resolve) => setTimeout(resolve, 50));
        await Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: point(to) });
      }
    }
    await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  }

  // A tap: down and up at one point.
  async tap(at) {
    const { Input } = this.client;
    await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
    await new Promise((resolve) => setTimeout(resolve, 60));
    await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  }

  async screenshot() {
    const { data } = await this.client.Page.captureScreenshot({ format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async close() {
    await this.client.close();
    await CDP.Close({ port: this.port, id: this.target.id }).catch(() => {});
  }
}
