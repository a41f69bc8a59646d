// The module's conversion exports, for the tests, instantiated by the page's own loader.
import { instantiateMarovel } from '../../web/marovel.js';

export async function instantiateForTest(bytes) {
    const e = await instantiateMarovel(bytes);
    const words = (address, count) => new Uint32Array(e.memory.buffer, address, count).slice();
    const bytesAt = (address, length) => new Uint8Array(e.memory.buffer, address, length).slice();
    return {
        // AnsiFromUtf16 of an array of UTF-16 units: the CP932 bytes.
        ansiFromUtf16(units) {
            const input = e.marovel_input(2 * units.length);
            new Uint16Array(e.memory.buffer, input, units.length).set(units);
            const [data, length] = words(e.marovel_ansi_from_utf16(units.length), 2);
            return bytesAt(data, length);
        },
        // Utf16FromAnsi and Utf8FromAnsi of CP932 bytes.
        utf16FromAnsi(bytes) {
            const input = e.marovel_input(bytes.length);
            new Uint8Array(e.memory.buffer, input, bytes.length).set(bytes);
            const [data, length, utf8, utf8Length] = words(e.marovel_utf16_from_ansi(), 4);
            return {
                units: Array.from(new Uint16Array(e.memory.buffer, data, length)),
                utf8: bytesAt(utf8, utf8Length),
            };
        },
    };
}
