// What the browser tests share: the drivers (installed by `npm ci` under build/, see
// scripts/setup-checkers.sh), a loopback server for the built site that records every request,
// one small page API over Playwright (Chromium) and Puppeteer (Firefox), and a PNG reader.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile, stat, mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { inflateSync } from 'node:zlib';

const here = path.dirname(new URL(import.meta.url).pathname);
export const modulesDir =
    process.env.MAROVEL_BROWSER_MODULES || path.join(here, '../../../build/browser-tests/node_modules');
const require = createRequire(path.join(modulesDir, 'noop.js'));
export const axeSource = () => readFile(require.resolve('axe-core/axe.min.js'), 'utf8');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.json': 'application/json',
};

// Serves root on 127.0.0.1 at a free port. `requests` lists every path asked for; stop() closes
// the server so that the browser finds nobody there (as offline).
export async function serveSite(site) {
    const root = path.resolve(site);
    const requests = [];
    const server = createServer(async (request, response) => {
        requests.push(request.url);
        const url = new URL(request.url, 'http://127.0.0.1');
        let file = path.join(root, decodeURIComponent(url.pathname));
        if (!file.startsWith(root)) {
            response.writeHead(403).end();
            return;
        }
        try {
            if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    const sockets = new Set();
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const origin = `http://127.0.0.1:${server.address().port}`;
    return {
        origin,
        requests,
        stop: () =>
            new Promise((resolve) => {
                server.close(resolve);
                for (const socket of sockets) socket.destroy();
            }),
    };
}

const CHROMIUM_ARGS = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-dev-shm-usage',
];

// Polls fn in node until it gives a truthy value or the deadline passes.
export async function until(fn, what, timeout = 15000) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const value = await fn();
        if (value) return value;
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// A condition in the page that holds once the page has settled: no table is being made (the
// generator works in a worker, and the page marks the time with data-busy).
function settled(fn) {
    return new Function('arg', `return !document.documentElement.hasAttribute('data-busy') && (${fn})(arg);`);
}

// One browser with one page, the same calls for both drivers. `languages` sets
// navigator.languages; `downloads` is a fresh folder that downloads land in. `networkLog`, a
// folder, gets the browser's own log of its host look-ups and connections, complete once the
// browser is closed: Chromium's net log, Firefox's MOZ_LOG of its resolver and sockets.
export async function openBrowser(kind, { languages = ['en-US', 'en'], networkLog = null } = {}) {
    const downloads = await mkdtemp(path.join(tmpdir(), 'marovel-downloads-'));
    const problems = []; // console errors and uncaught exceptions
    const requested = []; // every URL the page asked for
    const watch = (page, requests) => {
        page.on('console', (message) => {
            if (message.type() === 'error') problems.push(`console: ${message.text()}`);
        });
        page.on('pageerror', (error) => problems.push(`exception: ${error.message || error}`));
        requests.on('request', (request) => requested.push(request.url()));
    };
    if (kind === 'chromium') {
        const { chromium } = require('playwright-core');
        const browser = await chromium.launch({
            executablePath: '/usr/bin/chromium',
            headless: true,
            args: [
                ...CHROMIUM_ARGS,
                `--lang=${languages[0]}`,
                ...(networkLog ? [`--log-net-log=${path.join(networkLog, 'chromium.json')}`] : []),
            ],
        });
        const context = await browser.newContext({ locale: languages[0], acceptDownloads: true });
        const page = await context.newPage();
        watch(page, context); // the context sees the service worker's requests too
        return {
            kind,
            page,
            problems,
            requested,
            downloads,
            grantClipboard: (origin) => context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin }),
            waitFor: (fn, arg, timeout = 15000) => page.waitForFunction(settled(fn), arg, { timeout }),
            // Clicks selector and gives the downloaded file's bytes.
            async download(selector) {
                const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
                return { name: download.suggestedFilename(), bytes: await readFile(await download.path()) };
            },
            readClipboard: () => page.evaluate(() => navigator.clipboard.readText()),
            // Runs fn in every document the page loads from now on, before the page's own scripts.
            onNewDocument: (fn) => page.addInitScript(fn),
            // What stops Chromium installing the page as an app, and the manifest's own errors.
            // A Playwright context is like a private window, where nothing installs: that
            // one reason is left out.
            async installability() {
                const cdp = await context.newCDPSession(page);
                const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
                const { errors } = await cdp.send('Page.getAppManifest');
                return [
                    ...installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'),
                    ...errors.map((e) => e.message),
                ];
            },
            selectAll: () => page.keyboard.press('Control+A'),
            paste: () => page.keyboard.press('Control+V'),
            choose: (selector, value) => page.selectOption(selector, value),
            close: async () => {
                await browser.close();
                await rm(downloads, { recursive: true, force: true });
            },
        };
    }
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: '/usr/bin/firefox-esr',
        headless: true,
        protocol: 'webDriverBiDi',
        env: networkLog
            ? {
                  ...process.env,
                  MOZ_LOG: 'nsHostResolver:5,nsSocketTransport:5',
                  MOZ_LOG_FILE: path.join(networkLog, 'firefox'),
              }
            : process.env,
        extraPrefsFirefox: {
            'intl.accept_languages': languages.join(','),
            'intl.locale.requested': languages[0],
            // The asynchronous clipboard reads without the paste prompt a person would answer.
            'dom.events.testing.asyncClipboard': true,
            'browser.download.dir': downloads,
            'browser.download.folderList': 2,
            'browser.download.useDownloadDir': true,
            'browser.download.always_ask_before_handling_new_types': false,
            'browser.download.start_downloads_in_tmp_dir': false,
            'network.captive-portal-service.enabled': false,
            'network.connectivity-service.enabled': false,
            'browser.safebrowsing.downloads.enabled': false,
        },
    });
    // A page of its own: the window Firefox opens with never has the focus when headless
    // (document.hasFocus() is false, so Space and Enter activate nothing), a new one does.
    const page = await browser.newPage();
    watch(page, page);
    return {
        kind,
        page,
        problems,
        requested,
        downloads,
        grantClipboard: async () => {},
        waitFor: (fn, arg, timeout = 15000) => page.waitForFunction(settled(fn), { timeout, polling: 50 }, arg),
        async download(selector) {
            const before = new Set(await readdir(downloads));
            await page.click(selector);
            // Finished when a new file is there with no .part beside it and its size holds.
            const name = await until(async () => {
                const names = await readdir(downloads);
                if (names.some((n) => n.endsWith('.part'))) return null;
                return names.find((n) => !before.has(n)) || null;
            }, `a download in ${downloads}`);
            const file = path.join(downloads, name);
            let size = -1;
            await until(async () => {
                const now = (await stat(file)).size;
                const same = now === size && now > 0;
                size = now;
                return same;
            }, 'the download to settle');
            return { name, bytes: await readFile(file) };
        },
        readClipboard: () => page.evaluate(() => navigator.clipboard.readText()),
        onNewDocument: (fn) => page.evaluateOnNewDocument(fn),
        installability: async () => null, // Firefox installs no web app on the desktop
        selectAll: () => chord(page, 'a'),
        paste: () => chord(page, 'v'),
        choose: (selector, value) => page.select(selector, value),
        close: async () => {
            await browser.close();
            await rm(downloads, { recursive: true, force: true });
        },
    };
}

async function chord(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}

// A PNG's pixels as { width, height, rgb: Uint8Array } (8-bit grey, RGB, RGBA or palette, no
// interlace: what Qt and the browsers write).
export function readPng(bytes) {
    const signature = '89504e470d0a1a0a';
    if (bytes.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG');
    let offset = 8,
        header,
        palette,
        data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.subarray(offset + 4, offset + 8).toString('latin1');
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR')
            header = {
                width: body.readUInt32BE(0),
                height: body.readUInt32BE(4),
                depth: body[8],
                colour: body[9],
                interlace: body[12],
            };
        else if (type === 'PLTE') palette = body;
        else if (type === 'IDAT') data.push(body);
        offset += 12 + length;
    }
    const { width, height, depth, colour, interlace } = header;
    if (depth !== 8 || interlace !== 0) throw new Error(`unsupported PNG: depth ${depth}, interlace ${interlace}`);
    const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colour];
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(height * stride);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const a = x >= channels ? pixels[y * stride + x - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            let value = line[x];
            if (filter === 1) value += a;
            else if (filter === 2) value += b;
            else if (filter === 3) value += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a),
                    pb = Math.abs(p - b),
                    pc = Math.abs(p - c);
                value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            pixels[y * stride + x] = value & 255;
        }
    }
    const rgb = new Uint8Array(width * height * 3);
    for (let i = 0; i < width * height; i++) {
        if (colour === 3) {
            rgb.set(palette.subarray(pixels[i] * 3, pixels[i] * 3 + 3), i * 3);
        } else if (colour === 0 || colour === 4) {
            rgb.fill(pixels[i * channels], i * 3, i * 3 + 3);
        } else {
            rgb.set(pixels.subarray(i * channels, i * channels + 3), i * 3);
        }
    }
    return { width, height, rgb };
}
