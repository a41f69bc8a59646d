// The copy's confirmation shown at the Copy button: the text a screen reader gets, for a
// moment, shown afresh at each copy, under the button without moving anything in the window.
#include "activewindow.h"
#include "shownnotice.h"
#include "tab.h"
#include "windowtestmain.h"

#include <QToolTip>
#include <QTranslator>

#include <memory>

class TestCopyNotice : public QObject {
    Q_OBJECT

public:
    explicit TestCopyNotice(const QString &) {}

private slots:
    void init();
    void cleanup();
    void showsTheBytesCopied_data();
    void showsTheBytesCopied();
    void secondCopyShowsAfresh();
    void keyHidesIt();

private:
    void copy() { QTest::mouseClick(m_form->Button2, Qt::LeftButton); }
    const ShownNotice *notice() const { return m_form->Button2->findChild<ShownNotice *>(); }

    TForm1 *m_form = nullptr;
    std::unique_ptr<QTranslator> m_english;
};

void TestCopyNotice::init() {
    QTRY_VERIFY(!QToolTip::isVisible()); // the last test's tip gone
    m_form = new TForm1;
    QVERIFY(ShowActive(*m_form));
}

void TestCopyNotice::cleanup() {
    QToolTip::hideText();
    if (m_english)
        QCoreApplication::removeTranslator(m_english.get());
    m_english.reset();
    delete m_form;
    m_form = nullptr;
}

void TestCopyNotice::showsTheBytesCopied_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("expected");
    // The window's first table: 918 bytes, as the README says.
    QTest::newRow("first table") << false << 5 << QStringLiteral("コピーしました 918 バイト");
    QTest::newRow("one row") << false << 1 << QString();
    QTest::newRow("in English") << true << 5 << QStringLiteral("Copied 918 bytes");
}

void TestCopyNotice::showsTheBytesCopied() {
    QFETCH(bool, english);
    QFETCH(int, rows);
    QFETCH(QString, expected);
    if (english) {
        m_english = std::make_unique<QTranslator>();
        QVERIFY(m_english->load(QStringLiteral(":/i18n/marovel_en.qm")));
        QCoreApplication::installTranslator(m_english.get());
        delete m_form;
        m_form = new TForm1;
        QVERIFY(ShowActive(*m_form));
    }
    m_form->tate_b->SetText(std::to_string(rows));
    if (expected.isEmpty())
        expected = QStringLiteral("コピーしました %1 バイト")
                       .arg(m_form->html_e->wholeText().toUtf8().size());
    QList<QRect> places;
    for (const QWidget *w : m_form->findChildren<QWidget *>())
        if (!w->isWindow()) // the tip is a window of its own
            places << w->geometry();
    const QRect window = m_form->geometry();

    copy();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected);
    QCOMPARE(notice()->message(), expected);
    // Just under the button, over whatever lies there: nothing in the window moved.
    const QWidget *tip = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    QVERIFY(tip != nullptr);
    QVERIFY(tip->geometry().top() >=
            m_form->Button2->mapToGlobal(QPoint(0, 0)).y() + m_form->Button2->height());
    QList<QRect> after;
    for (const QWidget *w : m_form->findChildren<QWidget *>())
        if (!w->isWindow())
            after << w->geometry();
    QCOMPARE(after, places);
    QCOMPARE(m_form->geometry(), window);
    // And it goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), ShownNotice::DisplayTime + 5000);
    QCOMPARE(notice()->remainingTime(), -1);
}

void TestCopyNotice::secondCopyShowsAfresh() {
    copy();
    QTRY_VERIFY(QToolTip::isVisible());
    // Qt would leave a tip of the same text to its first time; each copy starts it anew.
    QTRY_VERIFY(notice()->remainingTime() < ShownNotice::DisplayTime - 1000);
    const int left = notice()->remainingTime();
    copy();
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(notice()->remainingTime() > left + 500, qPrintable(QString::number(left)));
}

void TestCopyNotice::keyHidesIt() {
    copy();
    QTRY_VERIFY(QToolTip::isVisible());
    // A modifier alone keeps it (Shift for Shift+Tab); another key hides it at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
    QVERIFY(QToolTip::isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);
}

MAROVEL_WINDOW_TEST_MAIN(TestCopyNotice)
#include "test_copynotice.moc"
