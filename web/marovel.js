// Loads the table generator (marovel.wasm, the desktop's C++ compiled to WebAssembly) and
// wraps its exports. A plain ES module: no framework, no bundler, nothing from another origin.
//
//   const marovel = await loadMarovel();
//   marovel.description -> { options, rules, readableContrast }: every setting's name, kind,
//                          range, default, choices and unit, and the rules between settings
//   marovel.options     -> description.options: [{ name, valueName, isSwitch, defaultText, help,
//                          accepted, min, max, forHtml, forImages, kind, choices, unit }]
//   marovel.readLink('rows=3&rows=0&hue=longer') -> { settings: [[name, value]], faults }
//   marovel.readColor('oklch(70% 0.4 150)') -> { color: '#00C248', mapped: true }, or
//                          { fault } for text that is no colour a cell can have
//   marovel.checkLink('rows=0')   -> faults only
//   marovel.generate('rows=3&cols=8&header&text=%E8%A6%8B%E6%9C%AC&width=80%25')
//     -> { html, utf8, cp932, rows, cols, colors, cellSize, svg, encoding, contrast,
//          textWithoutForm, errors }
//
// The fragment is a URL fragment without '#': parameters joined by '&', each a long option's
// name and '=' and its value, percent-encoded UTF-8 ('+' reads as a space, as forms and
// URLSearchParams write one); a switch is its bare name.

// The only WASI functions the module imports (wasm-objdump -x -j Import marovel.wasm): the C
// library's standard streams, which the generator never writes to in practice. A write goes
// to the console rather than being lost; nothing can be seeked or closed.
const ERRNO_BADF = 8;
const ERRNO_SPIPE = 70;

function wasiImports(getMemory) {
    const pending = { 1: '', 2: '' };
    const decoder = new TextDecoder();
    return {
        fd_write(fd, iovs, iovsLength, writtenPointer) {
            const view = new DataView(getMemory().buffer);
            let written = 0;
            for (let i = 0; i < iovsLength; i++) {
                const base = view.getUint32(iovs + 8 * i, true);
                const length = view.getUint32(iovs + 8 * i + 4, true);
                if (fd === 1 || fd === 2) {
                    pending[fd] += decoder.decode(new Uint8Array(getMemory().buffer, base, length));
                }
                written += length;
            }
            view.setUint32(writtenPointer, written, true);
            if (fd !== 1 && fd !== 2) return ERRNO_BADF;
            const lines = pending[fd].split('\n');
            pending[fd] = lines.pop();
            for (const line of lines) (fd === 1 ? console.log : console.error)(line);
            return 0;
        },
        fd_seek() {
            return ERRNO_SPIPE;
        },
        fd_close() {
            return 0;
        },
    };
}

// `source`: where marovel.wasm is (a URL or a string; default next to this module), or its
// bytes (an ArrayBuffer or typed array, e.g. read from a file where fetch cannot read files).
export async function loadMarovel(source = new URL('marovel.wasm', import.meta.url)) {
    return new Marovel(await instantiateMarovel(source));
}

// The module's own exports, initialised (for tests of its lower-level functions).
export async function instantiateMarovel(source = new URL('marovel.wasm', import.meta.url)) {
    let memory = null;
    const imports = { wasi_snapshot_preview1: wasiImports(() => memory) };
    let instance;
    if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) {
        ({ instance } = await WebAssembly.instantiate(source, imports));
    } else {
        const response = await fetch(source);
        if (!response.ok) throw new Error(`marovel.wasm: ${response.status} ${response.statusText}`);
        if (WebAssembly.instantiateStreaming && response.headers.get('Content-Type') === 'application/wasm') {
            ({ instance } = await WebAssembly.instantiateStreaming(response, imports));
        } else {
            ({ instance } = await WebAssembly.instantiate(await response.arrayBuffer(), imports));
        }
    }
    const exports = instance.exports;
    memory = exports.memory;
    exports._initialize();
    return exports;
}

function decodeWhole(decoder, bytes) {
    const text = decoder.decode(bytes);
    // No UTF-8 of more than a byte order mark decodes to nothing.
    if (text === '' && bytes.length > 3) throw new RangeError('Invalid string length');
    return text;
}

// The generator over an instance's exports (loadMarovel makes one).
export class Marovel {
    #exports;
    #fault = null; // set once the module has trapped
    #encoder = new TextEncoder();
    #decoder = new TextDecoder(); // malformed UTF-8 (a name a link wrote) shows as U+FFFD

    constructor(exports) {
        this.#exports = exports;
        // { options, rules, readableContrast }: see marovel_options.
        this.description = this.#readDescription();
        this.options = this.description.options;
    }

    // A copy of `length` bytes at `address`: the memory may grow, and the next call reuses it.
    #bytes(address, length) {
        return new Uint8Array(this.#exports.memory.buffer, address, length).slice();
    }

    // A text the module made: call returns where it is and how long, two words.
    #json(call) {
        const at = call(); // first: the call may grow the memory, which replaces its buffer
        const [address, length] = new Uint32Array(this.#exports.memory.buffer, at, 2);
        return JSON.parse(this.#decoder.decode(this.#bytes(address, length)));
    }

    #readDescription() {
        const description = this.#json(() => this.#exports.marovel_options());
        for (const option of description.options) option.choices = option.choices ? option.choices.split(' ') : [];
        return description;
    }

    #write(fragment) {
        // location.hash keeps its '#'; the settings start after it.
        let text = String(fragment);
        if (text.startsWith('#')) text = text.slice(1);
        // A lone surrogate in the string becomes U+FFFD here; written as %ED%A0%80 it reaches the
        // options table as those bytes, which it reads as malformed UTF-8.
        const bytes = this.#encoder.encode(text);
        const address = this.#exports.marovel_input(bytes.length);
        new Uint8Array(this.#exports.memory.buffer, address, bytes.length).set(bytes);
    }

    // A call into the module, which cannot be trusted again once it has stopped half-way.
    #guarded(call) {
        if (this.#fault) throw this.#fault;
        try {
            return call();
        } catch (error) {
            if (!(error instanceof WebAssembly.RuntimeError)) throw error;
            this.#fault = new Error('The generator stopped (out of memory?); load it again', { cause: error });
            throw this.#fault;
        }
    }

    // What a link sets, read once by the options table: { settings: [[name, value]], faults }
    // (see generate's `faults`). Nothing is generated.
    readLink(fragment = '') {
        return this.#guarded(() => {
            this.#write(fragment);
            return this.#json(() => this.#exports.marovel_read_link());
        });
    }

    // The faults readLink would find, without the settings (a cell text may be megabytes).
    checkLink(fragment = '') {
        return this.#guarded(() => {
            this.#write(fragment);
            return this.#json(() => this.#exports.marovel_check_link()).faults;
        });
    }

    // One colour as the options table reads it (any CSS colour, brought into sRGB):
    // { color: '#RRGGBB', mapped }, mapped when it lay outside sRGB; or { fault }, the reason
    // in the command line's English, '' when the text is no CSS colour at all.
    readColor(text) {
        return this.#guarded(() => {
            const bytes = this.#encoder.encode(String(text));
            const address = this.#exports.marovel_input(bytes.length);
            new Uint8Array(this.#exports.memory.buffer, address, bytes.length).set(bytes);
            return this.#json(() => this.#exports.marovel_read_color());
        });
    }

    generate(fragment = '') {
        const resultAddress = this.#guarded(() => {
            this.#write(fragment);
            return this.#exports.marovel_generate();
        });
        const r = new Uint32Array(this.#exports.memory.buffer, resultAddress, 20).slice();
        const [cp932, cp932Length, utf8, utf8Length, colors, rows, cols, cellSize] = r;
        const [svg, svgLength, reading, readingLength, encoding] = r.subarray(8);
        const [hundredths, contrastRow, contrastCol, contrastCell, contrastText, least] = r.subarray(13);
        const textWithoutForm = r[19];
        const { faults, notes } = JSON.parse(this.#decoder.decode(this.#bytes(reading, readingLength)));
        const utf8Bytes = this.#bytes(utf8, utf8Length);
        // The SVG is read as text only when it is asked for (a download): decoding it each time
        // cost the page about a millisecond a table at 30 x 30.
        const svgBytes = this.#bytes(svg, svgLength);
        const decoder = this.#decoder;
        let svgText = null;
        let htmlText = null;
        return {
            // Read as text when first asked for. Past the browser's longest string (about 537
            // million characters in Chromium, whose decoder then gives "") a RangeError.
            get html() {
                if (htmlText === null) htmlText = decodeWhole(decoder, utf8Bytes);
                return htmlText;
            },
            utf8: utf8Bytes,
            cp932: this.#bytes(cp932, cp932Length),
            rows,
            cols,
            colors: new Uint32Array(this.#bytes(colors, 4 * rows * cols).buffer),
            cellSize,
            get svg() {
                if (svgText === null) svgText = decoder.decode(svgBytes);
                return svgText;
            },
            encoding: encoding === 1 ? 'cp932' : 'utf8',
            // The lowest WCAG 2 contrast between a cell and its text (black when none is written):
            // the ratio as the command line writes it ("2.44", cut, not rounded), its cell from 0,
            // the two colours as 0xRRGGBB, and the least the settings ask for (min-contrast, else
            // the readable least). null when the cell text shows nothing: no contrast to measure.
            contrast:
                hundredths === 0
                    ? null
                    : {
                          ratio: (hundredths / 100).toFixed(2),
                          least: String(least / 100),
                          below: hundredths < least,
                          row: contrastRow,
                          col: contrastCol,
                          cell: contrastCell,
                          text: contrastText,
                      },
            // How many characters of the cell text CP932 lacks: each went into the table as "?",
            // in the UTF-8 download too.
            textWithoutForm,
            // The settings refused, each { name, fault, value, message } and for a broken rule
            // { needs, needsValue, given }: fault is unknown, takes-no-value, needs-value,
            // not-accepted or breaks-rule, for a page that says it in its own words; the message
            // is the command line's English.
            errors: faults,
            // The colours given outside sRGB, each { name, value, written }: the setting, its value
            // as given and the #RRGGBB the table has instead, for a page that says so once.
            notes,
        };
    }
}
