<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja">
<context>
    <name>ArrowButtonAccessible</name>
    <message>
        <source>減らす</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>増やす</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>%1を減らす</source>
        <translation>Decrease %1</translation>
    </message>
    <message>
        <source>%1を増やす</source>
        <translation>Increase %1</translation>
    </message>
</context>
<context>
    <name>OutputChoices</name>
    <message>
        <source>classic (&amp;C)</source>
        <translation>&amp;Classic</translation>
    </message>
    <message>
        <source>email (&amp;E)</source>
        <translation>&amp;Email</translation>
    </message>
    <message>
        <source>HTML5 (&amp;H)</source>
        <translation>&amp;HTML5</translation>
    </message>
    <message>
        <source>RGB (&amp;R)</source>
        <translation>&amp;RGB</translation>
    </message>
    <message>
        <source>OKLab (&amp;O)</source>
        <translation>&amp;OKLab</translation>
    </message>
    <message>
        <source>%1:1 未満のセルを囲む (&amp;K)</source>
        <translation>Out&amp;line cells below %1:1</translation>
    </message>
    <message>
        <source>最低コントラスト %1:1 (%2 行 %3 列)</source>
        <translation>Lowest contrast %1:1 (row %2, column %3)</translation>
    </message>
    <message>
        <source> %1:1 未満</source>
        <translation>, below %1:1</translation>
    </message>
    <message>
        <source>OKLCH (&amp;L)</source>
        <translation>OK&amp;LCH</translation>
    </message>
    <message>
        <source>色相 近回り (&amp;1)</source>
        <translation>Hue, shorter way &amp;1</translation>
    </message>
    <message>
        <source>色相 遠回り (&amp;2)</source>
        <translation>Hue, longer way &amp;2</translation>
    </message>
    <message>
        <source>色相 増える向き (&amp;3)</source>
        <translation>Hue, increasing &amp;3</translation>
    </message>
    <message>
        <source>色相 減る向き (&amp;4)</source>
        <translation>Hue, decreasing &amp;4</translation>
    </message>
    <message>
        <source>なし (&amp;N)</source>
        <translation>&amp;None</translation>
    </message>
    <message>
        <source>自動 白か黒 (&amp;A)</source>
        <translation>&amp;Automatic, black or white</translation>
    </message>
    <message>
        <source>画像としてコピー (&amp;G)</source>
        <translation>Copy as ima&amp;ge</translation>
    </message>
    <message>
        <source>色の格子を PNG と SVG の画像でクリップボードにコピーします</source>
        <translation>Copies the colour grid to the clipboard as PNG and SVG images</translation>
    </message>
    <message>
        <source>文書全体 (&amp;D)</source>
        <translation>Whole &amp;document</translation>
    </message>
    <message>
        <source>表をそのまま送れる文書で包みます (HTML5 はページ、ほかはメール)</source>
        <translation>Wraps the table in a whole document to send (a page for HTML5, a mail for the others)</translation>
    </message>
    <message>
        <source>出力 %1 バイト</source>
        <translation>Output %1 bytes</translation>
    </message>
    <message>
        <source>Gmail は %1 バイトを超えるメールを切り詰めます (セルを減らす、文字列を短くする、classic にする)</source>
        <translation>Gmail clips a message above %1 bytes (fewer cells, a shorter text or the classic style make it smaller)</translation>
    </message>
    <message>
        <source>出力形式 (&amp;S)</source>
        <translation>Output &amp;style</translation>
    </message>
    <message>
        <source>補間 (&amp;I)</source>
        <translation>&amp;Interpolation</translation>
    </message>
    <message>
        <source>文字色 (&amp;F)</source>
        <translation>Te&amp;xt colour</translation>
    </message>
    <message>
        <source>色相の向きは補間が %1 のときだけ使えます</source>
        <translation>The hue&apos;s way round works only with %1 interpolation</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>色見本</source>
        <translation>Colour preview</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>枠線の太さ</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>仮文字列</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>罫線の幅</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>内部余白</source>
        <translation>Padding</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Ver0.6 まろ 2000</source>
        <extracomment>What a screen reader says for the drawn title line, which stays as it is; まろ is the author, Maro</extracomment>
        <translation>Ver0.6 Maro 2000</translation>
    </message>
    <message>
        <source>数値を入力してね</source>
        <translation>Enter a number</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Top L</translation>
    </message>
    <message>
        <source>左上の色</source>
        <translation>Top-left colour</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Bot R</translation>
    </message>
    <message>
        <source>右下の色</source>
        <translation>Bottom-right colour</translation>
    </message>
    <message>
        <source>ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>ＨＴＭＬコードをクリップボードにコピーします</source>
        <translation>Copies the HTML code to the clipboard</translation>
    </message>
    <message>
        <source>完成ＨＴＭＬ</source>
        <translation>HTML output</translation>
    </message>
    <message>
        <source>枠内に仮に入れる文字</source>
        <translation>Text put into every cell</translation>
    </message>
    <message>
        <source>％</source>
        <extracomment>Unit item: percent</extracomment>
        <translation>%</translation>
    </message>
    <message>
        <source>ﾋﾟｸｾﾙ</source>
        <extracomment>Unit item: pixels</extracomment>
        <translation>px</translation>
    </message>
    <message>
        <source>幅の単位</source>
        <translation>Width unit</translation>
    </message>
    <message>
        <source>高さの単位</source>
        <translation>Height unit</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Top R</translation>
    </message>
    <message>
        <source>右上の色</source>
        <translation>Top-right colour</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Bot L</translation>
    </message>
    <message>
        <source>左下の色</source>
        <translation>Bottom-left colour</translation>
    </message>
    <message>
        <source>縦の桁数</source>
        <translation>Number of rows</translation>
    </message>
    <message>
        <source>横の桁数</source>
        <translation>Number of columns</translation>
    </message>
    <message>
        <source>見出し</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>&lt;TH&gt;で出力</source>
        <translation>Header cells, &lt;TH&gt; instead of &lt;TD&gt;</translation>
    </message>
    <message>
        <source>罫線の幅</source>
        <comment>full name</comment>
        <translation>Cell spacing</translation>
    </message>
    <message>
        <source>仮文字列</source>
        <comment>full name</comment>
        <translation>Cell text</translation>
    </message>
    <message>
        <source>内部余白</source>
        <comment>full name</comment>
        <translation>Cell padding</translation>
    </message>
    <message>
        <source>枠線の太さ</source>
        <comment>full name</comment>
        <translation>Border width</translation>
    </message>
    <message>
        <source>MAROVEL_CAPTION_ROOM</source>
        <extracomment>Translate as &quot;roomy&quot; when the captions are longer than the Japanese ones: the controls of the middle rows then move apart to make room for them.</extracomment>
        <translation>roomy</translation>
    </message>
    <message>
        <source>右クリックで出力形式・補間・文字色の切り替え、画像としてコピー</source>
        <translation>Right-click to switch the output style, interpolation and text colour, or to copy as an image</translation>
    </message>
    <message>
        <source>コピーしました %1 バイト</source>
        <translation>Copied %1 bytes</translation>
    </message>
    <message numerus="yes">
        <source>シフトJIS にない文字 %n 個を ? にしました</source>
        <translation>
            <numerusform>%n character has no Shift-JIS form and was written as ?</numerusform>
            <numerusform>%n characters have no Shift-JIS form and were written as ?</numerusform>
        </translation>
    </message>
</context>
</TS>
