// How long the WebAssembly module takes to load and to generate under Node: compile and
// instantiate once, then the median and 95th percentile of generate() over the settings of
// the page's frame budget (30 x 30, html5, OKLab, automatic text colour) and a few others.
// A benchmark, not a test: it prints figures for docs/performance.md and judges nothing.
// Usage: node bench/web_generate.mjs build/web/marovel.wasm
import { readFileSync } from 'node:fs';
import { loadMarovel } from '../web/marovel.js';

const bytes = readFileSync(process.argv[2] ?? 'build/web/marovel.wasm');
const loadStart = performance.now();
const marovel = await loadMarovel(bytes);
console.log(`compile, instantiate and read the options: ${(performance.now() - loadStart).toFixed(1)} ms`);

const settings = {
  '30 x 30, html5, OKLab, automatic text colour':
    'rows=30&cols=30&style=html5&interpolation=oklab&text-color=auto',
  '30 x 30, classic, RGB': 'rows=30&cols=30',
  '5 x 5 defaults': '',
  '30 x 30, email, 100-character text': `rows=30&cols=30&style=email&text=${'%E8%A6%8B'.repeat(100)}`,
};
for (const [name, fragment] of Object.entries(settings)) {
  for (let i = 0; i < 100; i++) marovel.generate(fragment); // warm up
  const times = [];
  for (let i = 0; i < 1000; i++) {
    const start = performance.now();
    marovel.generate(fragment);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.floor(q * (times.length - 1))].toFixed(3);
  console.log(`${name}: median ${at(0.5)} ms, 95th percentile ${at(0.95)} ms`);
}

// Reading hostile links: the generator's one reader settles a link of a quarter of a million
// repeated pairs (1.75 MB) without making a table per pair.
const links = {
  "'rows=0&' x 250,000 (1.75 MB)": 'rows=0&'.repeat(250000),
  "'rows=3&' x 250,000 (1.75 MB)": 'rows=3&'.repeat(250000),
  '200,000-character text, then rows=0&cols=0': `text=${'A'.repeat(200000)}&rows=30&cols=30&rows=0&cols=0`,
};
for (const [name, fragment] of Object.entries(links)) {
  const times = [];
  for (let i = 0; i < 20; i++) {
    const start = performance.now();
    marovel.readLink(fragment);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  console.log(`readLink ${name}: median ${times[10].toFixed(1)} ms, slowest ${times[19].toFixed(1)} ms`);
}
