// The caret's blink in a focused long text is painted from images of what Qt draws: the box
// must look exactly as Qt draws it, follow every change, and leave short texts to Qt.

#include "activewindow.h"
#include "tedit.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QtTest>

#include <functional>

namespace {

// Qt's drawing of a box without its caret, to compare the caret's off half with.
class NoCaretStyle : public QProxyStyle {
public:
    NoCaretStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Where the cursor and the other end of the selection go, one step after another.
struct Step {
    int anchor;
    int cursor;
};

struct Box {
    QWidget window;
    QLineEdit *edit;

    explicit Box(QLineEdit *lineEdit)
        : edit(lineEdit) {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(12);
        window.setFont(font);
        window.setAutoFillBackground(true);
        window.setFixedSize(200, 40);
        edit->setParent(&window);
        edit->setGeometry(10, 10, 166, 20);
    }
    bool show() {
        if (!ShowActive(window))
            return false;
        edit->setFocus();
        return edit->hasFocus();
    }
    QImage look() { return window.grab(edit->geometry()).toImage(); }
};

// Qt scrolls the line only when it paints, so every step is painted.
void walk(QLineEdit *edit, const QList<Step> &steps) {
    for (const Step &step : steps) {
        if (step.anchor == step.cursor)
            edit->setCursorPosition(step.cursor);
        else
            edit->setSelection(step.anchor, step.cursor - step.anchor);
        edit->repaint();
    }
}

// How Qt draws a plain focused line edit holding `text` without its caret, after `change`.
QImage qtWithoutCaret(const QString &text, const std::function<void(QLineEdit *)> &change) {
    NoCaretStyle noCaret;
    Box reference(new QLineEdit);
    reference.edit->setStyle(&noCaret);
    if (!reference.show())
        return {};
    reference.edit->setText(text);
    reference.edit->repaint();
    change(reference.edit);
    return reference.look();
}

// An edit box holding `text` with the focus, as the tests watch its blink.
struct FocusedBox : Box {
    TEdit *tedit;
    explicit FocusedBox(TEdit *edit)
        : Box(edit)
        , tedit(edit) {}
    bool show(const QString &text) {
        if (!Box::show())
            return false;
        tedit->setText(text);
        tedit->repaint();
        return true;
    }
    const CaretBlinkCache &cache() const { return tedit->blinkCache(); }
};

// The columns in which two images differ.
QPair<int, int> differingColumns(const QImage &a, const QImage &b) {
    int first = a.width();
    int last = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

QString repeated(const QString &piece, qsizetype length) {
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

} // namespace

class TestCaretBlinkCache : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QGuiApplication::styleHints()->setCursorFlashTime(400);
    }

    void blinkLooksAsQtDraws_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Step>>("steps");
        const QString ascii = repeated(QStringLiteral("<TD bgcolor=\"#ff8000\">x</TD> "), 6000);
        const QString japanese = repeated(QStringLiteral("まろ色 テーブル abc、"), 6000);
        QTest::newRow("end") << ascii << QList<Step>{{6000, 6000}};
        QTest::newRow("start") << ascii << QList<Step>{{0, 0}};
        QTest::newRow("scrolled back to the middle")
            << ascii << QList<Step>{{6000, 6000}, {3001, 3001}};
        QTest::newRow("selection") << ascii << QList<Step>{{2000, 2000}, {2000, 2012}};
        QTest::newRow("japanese, middle") << japanese << QList<Step>{{2500, 2500}};
        QTest::newRow("japanese, selection backwards")
            << japanese << QList<Step>{{4000, 4000}, {4000, 3990}};
    }

    // The off half must be Qt's own drawing without the caret, to the pixel, over the
    // window's background; the on half may differ only in the caret's column.
    void blinkLooksAsQtDraws() {
        QFETCH(QString, text);
        QFETCH(QList<Step>, steps);

        const QImage qtDrawing = qtWithoutCaret(text, [&](QLineEdit *edit) { walk(edit, steps); });
        QVERIFY(!qtDrawing.isNull());

        FocusedBox box(new TEdit);
        QVERIFY(box.show(text));
        walk(box.edit, steps);
        const CaretBlinkCache &cache = box.cache();

        QTRY_VERIFY(!cache.caretShown() && cache.imagesMade() >= 1);
        const QImage off = box.look();
        QVERIFY(cache.painting());
        QCOMPARE(off, qtDrawing);

        QTRY_VERIFY(cache.caretShown() && cache.imagesMade() >= 2);
        QTRY_VERIFY((box.look(), cache.painting()));
        const QImage on = box.look();
        const auto [first, last] = differingColumns(on, off);
        QVERIFY2(last >= first, "the on half shows no caret");
        QVERIFY2(last - first < 3,
                 qPrintable(QStringLiteral("caret columns %1..%2").arg(first).arg(last)));
    }

    // Every kind of change shows at once, drawn by Qt, and the images follow once the text
    // rests.
    void changesShowAtOnce_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("typed letter") << 0;
        QTest::newRow("cursor key") << 1;
        QTest::newRow("shift+home") << 2;
        QTest::newRow("program write") << 3;
        QTest::newRow("program selection") << 4;
    }

    void changesShowAtOnce() {
        QFETCH(int, change);
        const QString text = repeated(QStringLiteral("abc まろ "), 5000);
        const auto apply = [change, &text](QLineEdit *edit) {
            switch (change) {
            case 0:
                QTest::keyClick(edit, Qt::Key_Z);
                break;
            case 1:
                QTest::keyClick(edit, Qt::Key_Left);
                break;
            case 2:
                QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
                break;
            case 3:
                if (auto *tedit = qobject_cast<TEdit *>(edit))
                    tedit->setText(text + QStringLiteral("!"));
                else
                    edit->setText(text + QStringLiteral("!"));
                break;
            default:
                edit->setSelection(100, 7);
                break;
            }
            edit->repaint();
        };

        const QImage qtDrawing = qtWithoutCaret(text, apply);
        QVERIFY(!qtDrawing.isNull());

        FocusedBox box(new TEdit);
        QVERIFY(box.show(text));
        const CaretBlinkCache &cache = box.cache();
        QTRY_VERIFY(!cache.caretShown() && cache.imagesMade() >= 1);
        const int imagesBefore = cache.imagesMade();

        apply(box.edit);
        QVERIFY(cache.caretShown()); // steady right after a change
        box.look();
        QVERIFY(!cache.painting()); // Qt draws the changed box itself

        QTRY_VERIFY(!cache.caretShown() && cache.imagesMade() > imagesBefore);
        const QImage off = box.look();
        QVERIFY(cache.painting());
        QCOMPARE(off, qtDrawing);
    }

    // Short texts, and boxes without the focus, are left to Qt.
    void onlyFocusedLongTexts() {
        auto *edit = new TEdit;
        Box box(edit);
        QVERIFY(box.show());
        edit->setText(QString(CaretBlinkCache::kLongText - 1, u'x'));
        QTest::qWait(3 * QGuiApplication::styleHints()->cursorFlashTime() / 2);
        box.look();
        QCOMPARE(edit->blinkCache().imagesMade(), 0);
        QVERIFY(!edit->blinkCache().painting());

        edit->setText(QString(CaretBlinkCache::kLongText, u'x'));
        QTRY_VERIFY(edit->blinkCache().imagesMade() >= 1);
        edit->clearFocus();
        box.look();
        QVERIFY(!edit->blinkCache().painting());
    }
};

QTEST_MAIN(TestCaretBlinkCache)
#include "test_caretblinkcache.moc"
