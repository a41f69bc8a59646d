// Loads the table generator (marovel.wasm, the desktop's C++ compiled to WebAssembly) and
// wraps its exports. A plain ES module: no framework, no bundler, nothing from another origin.
//
//   const marovel = await loadMarovel();
//   marovel.options   -> [{ name, valueName, isSwitch, defaultText, help, accepted, min, max,
//                          forHtml, forImages, kind, choices }]
//   marovel.generate('rows=3&cols=8&header&text=%E8%A6%8B%E6%9C%AC&width=80%25')
//     -> { html, utf8, cp932, rows, cols, colors, cellSize, svg, encoding, errors }
//
// The fragment is a URL fragment without '#': parameters joined by '&', each a long option's
// name and '=' and its value, percent-encoded UTF-8 ('+' reads as a space, as forms and
// URLSearchParams write one); a switch is its bare name.

const FIELD = '\x1F';
const RECORD = '\x1E';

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

// The generator over an instance's exports (loadMarovel makes one).
export class Marovel {
    #exports;
    #fault = null; // set once the module has trapped
    #encoder = new TextEncoder();
    #decoder = new TextDecoder(); // malformed UTF-8 (a name a link wrote) shows as U+FFFD

    constructor(exports) {
        this.#exports = exports;
        this.options = this.#readOptions();
    }

    // A copy of `length` bytes at `address`: the memory may grow, and the next call reuses it.
    #bytes(address, length) {
        return new Uint8Array(this.#exports.memory.buffer, address, length).slice();
    }

    #records(address, length) {
        return this.#decoder
            .decode(this.#bytes(address, length))
            .split(RECORD)
            .filter((record) => record !== '')
            .map((record) => record.split(FIELD));
    }

    #readOptions() {
        // The module writes the text's length into a word it is given; the input buffer lends it.
        const lengthAddress = this.#exports.marovel_input(4);
        const address = this.#exports.marovel_options(lengthAddress);
        const length = new DataView(this.#exports.memory.buffer).getUint32(lengthAddress, true);
        return this.#records(address, length).map(
            ([
                name,
                valueName,
                isSwitch,
                defaultText,
                help,
                accepted,
                min,
                max,
                forHtml,
                forImages,
                kind,
                choices,
            ]) => ({
                name,
                valueName,
                isSwitch: isSwitch === '1',
                defaultText,
                help,
                accepted,
                min: Number(min),
                max: Number(max),
                forHtml: forHtml === '1', // changes the HTML
                forImages: forImages === '1', // changes the PNG and SVG of the colour grid
                kind, // switch, whole-number, length, color, text-color, choice, ratio or text
                choices: choices ? choices.split(' ') : [],
            }),
        );
    }

    generate(fragment = '') {
        if (this.#fault) throw this.#fault;
        // location.hash keeps its '#'; the settings start after it.
        let text = String(fragment);
        if (text.startsWith('#')) text = text.slice(1);
        // A lone surrogate in the string becomes U+FFFD here; written as %ED%A0%80 it reaches the
        // options table as those bytes, which it reads as malformed UTF-8.
        const bytes = this.#encoder.encode(text);
        let resultAddress;
        try {
            const address = this.#exports.marovel_input(bytes.length);
            new Uint8Array(this.#exports.memory.buffer, address, bytes.length).set(bytes);
            resultAddress = this.#exports.marovel_generate();
        } catch (error) {
            // The module stopped half-way (out of memory): its state cannot be trusted again.
            if (!(error instanceof WebAssembly.RuntimeError)) throw error;
            this.#fault = new Error('The generator stopped (out of memory?); load it again', { cause: error });
            throw this.#fault;
        }
        const r = new Uint32Array(this.#exports.memory.buffer, resultAddress, 18).slice();
        const [cp932, cp932Length, utf8, utf8Length, colors, rows, cols, cellSize] = r;
        const [svg, svgLength, errors, errorsLength, encoding] = r.subarray(8);
        const [hundredths, contrastRow, contrastCol, contrastCell, contrastText] = r.subarray(13);
        const utf8Bytes = this.#bytes(utf8, utf8Length);
        // The SVG is read as text only when it is asked for (a download): decoding it each time
        // cost the page about a millisecond a table at 30 x 30.
        const svgBytes = this.#bytes(svg, svgLength);
        const decoder = this.#decoder;
        let svgText = null;
        return {
            html: this.#decoder.decode(utf8Bytes),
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
            // and the two colours as 0xRRGGBB.
            contrast: {
                ratio: (hundredths / 100).toFixed(2),
                below: hundredths < 450,
                row: contrastRow,
                col: contrastCol,
                cell: contrastCell,
                text: contrastText,
            },
            // Each with what is wrong (unknown, takes-no-value, needs-value or not-accepted) and the
            // value given, for a page that says it in its own words; the message is English.
            errors: this.#records(errors, errorsLength).map(([name, message, fault, value]) => ({
                name,
                message,
                fault,
                value,
            })),
        };
    }
}
