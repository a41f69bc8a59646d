// The settings in a URL fragment: `name=value` pairs joined by `&`, names the command line's
// long options, values percent-encoded UTF-8, a switch its bare name.

// Text that encodeURIComponent takes: a lone surrogate (which it refuses) becomes U+FFFD, as
// any UTF-8 encoder writes it.
export function wellFormed(value) {
    const s = String(value);
    if (typeof s.toWellFormed === 'function') return s.toWellFormed();
    return s.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
}

// Percent-encodes a name or value, keeping what needs no escape in a fragment readable.
export function encodePart(value) {
    return encodeURIComponent(wellFormed(value)).replace(/%2C/g, ',').replace(/%3A/g, ':').replace(/%2F/g, '/');
}

const encoder = new TextEncoder();
const decoder = new TextDecoder(); // malformed UTF-8 reads as U+FFFD, as the generator shows it

function hexDigit(b) {
    if (b >= 0x30 && b <= 0x39) return b - 0x30;
    if (b >= 0x41 && b <= 0x46) return b - 0x41 + 10;
    if (b >= 0x61 && b <= 0x66) return b - 0x61 + 10;
    return -1;
}

// Read as the generator reads a link: %XX is the byte XX, '+' a space, a '%' that starts no
// %XX stays as it is; the bytes are then UTF-8.
export function decodePart(part) {
    const input = encoder.encode(part); // a lone surrogate becomes U+FFFD, as the loader sends it
    const bytes = new Uint8Array(input.length);
    let n = 0;
    for (let i = 0; i < input.length; i++) {
        const b = input[i];
        const high = hexDigit(input[i + 1]),
            low = hexDigit(input[i + 2]);
        if (b === 0x2b) bytes[n++] = 0x20;
        else if (b === 0x25 && high >= 0 && low >= 0) {
            bytes[n++] = (high << 4) | low;
            i += 2;
        } else bytes[n++] = b;
    }
    return decoder.decode(bytes.subarray(0, n));
}

// [{ name, value }] in order; value is null for a bare name.
export function parseFragment(fragment) {
    const pairs = [];
    for (const part of String(fragment).split('&')) {
        if (part === '') continue;
        const eq = part.indexOf('=');
        pairs.push({
            name: decodePart(eq < 0 ? part : part.slice(0, eq)),
            value: eq < 0 ? null : decodePart(part.slice(eq + 1)),
        });
    }
    return pairs;
}

// The fragment for [{ name, value }] (value null: a switch).
export function buildFragment(pairs) {
    return pairs
        .map(({ name, value }) => (value === null ? encodePart(name) : `${encodePart(name)}=${encodePart(value)}`))
        .join('&');
}
