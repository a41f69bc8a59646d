// Not a test: the parts of one input's handling at 30 x 30 cells, html5, OKLab, automatic text
// colour, timed inside the page by wrapping the browser's own setters (text area value,
// preview, address bar, canvas), and the frame after it.
//   node tests/web/browser/parts.mjs <built site> [chromium|firefox ...]
import { serveSite, openBrowser } from './lib.mjs';

const [site, ...kinds] = process.argv.slice(2);
const LINK = '#rows=30&cols=30&style=html5&interpolation=oklab&text-color=auto';
const ROUNDS = 40;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
for (const kind of kinds.length ? kinds : ['chromium', 'firefox']) {
    const server = await serveSite(site);
    const browser = await openBrowser(kind);
    const { page } = browser;
    await page.goto(`${server.origin}/${LINK}`);
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
    await page.evaluate(async () => {
        const { Marovel } = await import('./marovel.js');
        let current = null;
        const wrap = (proto, name, label, kind = 'set') => {
            const d = Object.getOwnPropertyDescriptor(proto, name);
            if (!d) return;
            const original = kind === 'set' ? d.set : d.value;
            const timed = function (...args) {
                const t = performance.now();
                try {
                    return original.apply(this, args);
                } finally {
                    if (current) current[label] = (current[label] || 0) + performance.now() - t;
                }
            };
            Object.defineProperty(proto, name, kind === 'set' ? { ...d, set: timed } : { ...d, value: timed });
        };
        wrap(HTMLTextAreaElement.prototype, 'value', 'textarea');
        wrap(HTMLIFrameElement.prototype, 'srcdoc', 'srcdoc');
        wrap(History.prototype, 'replaceState', 'replaceState', 'value');
        wrap(CanvasRenderingContext2D.prototype, 'putImageData', 'putImageData', 'value');
        wrap(HTMLTextAreaElement.prototype, 'setRangeText', 'textarea', 'value');
        wrap(Marovel.prototype, 'generate', 'generate', 'value');
        const frame = document.getElementById('preview').contentWindow;
        if (frame && frame.Element) wrap(frame.Element.prototype, 'innerHTML', 'preview');
        wrap(TextDecoder.prototype, 'decode', 'decode', 'value');
        wrap(Element.prototype, 'replaceChildren', 'replaceChildren', 'value');
        wrap(Element.prototype, 'innerHTML', 'innerHTML');
        window.partLog = [];
        document.addEventListener(
            'keydown',
            (e) => {
                current = { key: e.timeStamp, start: performance.now() };
            },
            true,
        );
        document.getElementById('settings').addEventListener(
            'input',
            () => {
                if (current) current.input = performance.now();
            },
            true,
        );
        document.addEventListener('marovel-shown', () => {
            const c = current;
            if (!c) return;
            c.shown = performance.now();
            requestAnimationFrame(() => {
                c.raf = performance.now();
                const channel = new MessageChannel();
                channel.port1.onmessage = () => {
                    c.frameEnd = performance.now();
                    window.partLog.push(c);
                };
                channel.port2.postMessage(0);
            });
        });
    });
    await page.focus('#border');
    for (let i = 0; i < ROUNDS; i++) {
        await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
        await browser.waitFor((n) => window.partLog.length >= n, i + 1);
    }
    const log = await page.evaluate(() => window.partLog);
    const f = (name, g) => console.log(`${kind}: ${name.padEnd(36)} median ${median(log.map(g)).toFixed(2)} ms`);
    f('keydown queued (timeStamp to handler)', (e) => e.start - e.key);
    f('keydown to input handler', (e) => e.input - e.start);
    f('input handler (to marovel-shown)', (e) => e.shown - e.input);
    for (const p of [
        'generate',
        'decode',
        'textarea',
        'srcdoc',
        'preview',
        'replaceState',
        'putImageData',
        'replaceChildren',
        'innerHTML',
    ])
        f(`  ${p}`, (e) => e[p] || 0);
    f('shown to rAF', (e) => e.raf - e.shown);
    f('rAF to frame end (style, layout, paint)', (e) => e.frameEnd - e.raf);
    f('key timeStamp to frame end', (e) => e.frameEnd - e.key);
    await browser.close();
    await server.stop();
}
