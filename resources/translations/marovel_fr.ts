<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="ja">
<context>
    <name>ArrowButtonAccessible</name>
    <message>
        <source>減らす</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>増やす</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1を減らす</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1を増やす</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputChoices</name>
    <message>
        <source>classic (&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>email (&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML5 (&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB (&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OKLab (&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>なし (&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動 白か黒 (&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画像としてコピー (&amp;G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色の格子を PNG と SVG の画像でクリップボードにコピーします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出力形式 (&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>補間 (&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字色 (&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OKLCH (&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相 近回り (&amp;1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相 遠回り (&amp;2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相 増える向き (&amp;3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相 減る向き (&amp;4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:1 未満のセルを囲む (&amp;K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最低コントラスト %1:1 (%2 行 %3 列)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1:1 未満</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相の向きは補間が %1 のときだけ使えます</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>色見本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>縦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>枠線の太さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仮文字列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>罫線の幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内部余白</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ver0.6 まろ 2000</source>
        <extracomment>What a screen reader says for the drawn title line, which stays as it is; まろ is the author, Maro</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数値を入力してね</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>罫線の幅</source>
        <comment>full name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左上の色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右下</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右下の色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＨＴＭＬコードをクリップボードにコピーします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成ＨＴＭＬ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>枠内に仮に入れる文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仮文字列</source>
        <comment>full name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>％</source>
        <extracomment>Unit item: percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾋﾟｸｾﾙ</source>
        <extracomment>Unit item: pixels</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>幅の単位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さの単位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内部余白</source>
        <comment>full name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右上の色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左下</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左下の色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>縦の桁数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横の桁数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>枠線の太さ</source>
        <comment>full name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>見出し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;TH&gt;で出力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAROVEL_CAPTION_ROOM</source>
        <extracomment>Translate as &quot;roomy&quot; when the captions are longer than the Japanese ones: the controls of the middle rows then move apart to make room for them.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右クリックで出力形式・補間・文字色の切り替え、画像としてコピー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピーしました %1 バイト</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
