// The WebAssembly module's CP932 conversions, made from tables, against the desktop's (glibc's
// iconv "CP932" through core) for every code point U+0000 to U+10FFFF and for every byte
// sequence that decides decoding: one byte, two bytes, and each byte before every byte.
// Usage: node cp932-equal.mjs <cp932dump> <marovel.wasm>
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { instantiateForTest } from './wasm-test-access.mjs';

const [dumpProgram, wasmPath] = process.argv.slice(2);
const native = spawnSync(dumpProgram, [], { maxBuffer: 64 << 20 });
if (native.status !== 0) throw new Error(`${dumpProgram} failed: ${native.error ?? native.stderr}`);
const dump = native.stdout;
const wasm = await instantiateForTest(readFileSync(wasmPath));

// Bytes in hex, the first 48 of a long text.
const hex = (bytes, most = Infinity) =>
    Array.from(bytes.slice(0, most), (b) => b.toString(16).padStart(2, '0')).join(' ') +
    (bytes.length > most ? ' …' : '');
let at = 0;
let faults = 0;
function fault(text) {
    if (++faults <= 20) console.error(text);
}

// Encoding, character by character.
for (let c = 0; c <= 0x10ffff; c++) {
    const units = c < 0x10000 ? [c] : [0xd800 + ((c - 0x10000) >> 10), 0xdc00 + ((c - 0x10000) & 0x3ff)];
    const got = wasm.ansiFromUtf16(units);
    const length = dump[at];
    const expected = dump.subarray(at + 1, at + 1 + length);
    at += 1 + length;
    if (hex(got) !== hex(expected)) {
        fault(`U+${c.toString(16).toUpperCase().padStart(4, '0')}: module ${hex(got)}, desktop ${hex(expected)}`);
    }
}
const encoded = 0x110000;

// Decoding.
const sequences = [];
for (let b = 0; b < 256; b++) sequences.push([b]);
for (let lead = 0; lead < 256; lead++) for (let trail = 0; trail < 256; trail++) sequences.push([lead, trail]);
for (let lead = 0; lead < 256; lead++) {
    const text = [];
    for (let b = 0; b < 256; b++) text.push(lead, b);
    sequences.push(text);
}
for (const sequence of sequences) {
    const got = wasm.utf16FromAnsi(Uint8Array.from(sequence));
    const unitCount = dump.readUInt32LE(at);
    const units = [];
    for (let k = 0; k < unitCount; k++) units.push(dump.readUInt16LE(at + 4 + 2 * k));
    at += 4 + 2 * unitCount;
    const utf8Length = dump.readUInt32LE(at);
    const utf8 = dump.subarray(at + 4, at + 4 + utf8Length);
    at += 4 + utf8Length;
    const name = sequence.length > 2 ? `${hex(sequence.slice(0, 2))} before every byte` : hex(sequence);
    if (got.units.join() !== units.join()) {
        fault(`${name}: module decodes ${hex(got.units, 24)}, desktop ${hex(units, 24)}`);
    }
    if (hex(got.utf8) !== hex(utf8)) fault(`${name}: module's UTF-8 ${hex(got.utf8, 48)}, desktop's ${hex(utf8, 48)}`);
    // The UTF-8 is the UTF-16 encoded, which also checks the length Utf8LengthFromAnsi counted.
    const fromUnits = new TextEncoder().encode(String.fromCharCode(...got.units));
    if (hex(fromUnits) !== hex(got.utf8)) fault(`${name}: UTF-8 is not the UTF-16 units' encoding`);
}
if (at !== dump.length) fault(`the desktop's dump has ${dump.length - at} bytes more than read`);
if (faults > 0) {
    console.error(`${faults} differences`);
    process.exit(1);
}
console.log(`CP932: ${encoded} code points and ${sequences.length} byte sequences convert as on the desktop`);
