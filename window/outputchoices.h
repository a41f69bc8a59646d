#pragma once

#include "contrastcheck.h"
#include "tablegenerator.h"

#include <QObject>

#include <cstddef>
#include <initializer_list>
#include <utility>

class QAction;
class QActionGroup;
class QMenu;

// The output's style, interpolation (with the hue's way round for OKLCH) and text colour as the
// window offers them: groups of radio entries that the output box's context menu shows as submenus
// (出力形式, 補間, 文字色), the whole-document switch and the output's size, and the entry that
// copies the colour grid as an image. The entries live here; the menus are made each time one
// shows. Nothing is saved: every start begins with classic, RGB and no text colour, the window's
// original output.
class OutputChoices : public QObject {
    Q_OBJECT

public:
    explicit OutputChoices(QObject *parent = nullptr);

    OutputStyle style() const;
    Interpolation interpolation() const;
    HueDirection hue() const; // its entries are enabled where the options' rule allows a hue
    TextColorMode textColorMode() const;
    // Whether the output is a whole document of its style (文書全体), not the table alone.
    bool wholeDocument() const;

    // Appends, after a separator, the three submenus and the image copy to a menu about to
    // show.
    void addTo(QMenu *menu) const;
    // Whether the preview marks the cells whose text contrast is below kReadableContrast (off
    // at start).
    bool outlineLowContrast() const;
    // The lowest text contrast of the table shown, as the text colour entries' neighbour says it.
    void setLowestContrast(const LowestContrast &lowest);
    QAction *lowestContrastAction() const { return m_lowestContrast; }
    // The output's size in UTF-8 (what Copy puts on the clipboard), as the style entries'
    // neighbour and the Copy button say it; with Gmail's clip when a mail style passes it.
    void setOutputSize(std::size_t bytes, OutputStyle style);
    QString outputSizeLine() const;
    static QString gmailClipLine();

    // 画像としてコピー: also offered on its own by the preview's context menu.
    QAction *copyImageAction() const { return m_copyImage; }

signals:
    // A different entry was picked in one of the groups (the checked one again: nothing).
    void changed();
    void copyImageRequested();
    // The preview's low-contrast marks were switched on or off.
    void outlineChanged();
    // The lowest-contrast entry was picked: `line` is what it says.
    void lowestContrastAsked(const QString &line);
    // The size entry was picked: `line` is what it says.
    void outputSizeAsked(const QString &line);

private:
    QActionGroup *group(std::initializer_list<std::pair<QString, int>> entries);
    static int checkedValue(const QActionGroup *group);
    static QString readableContrastText();
    // Enables the entries the options' rules allow under the current choices.
    void followRules();

    QActionGroup *m_style;
    QActionGroup *m_interpolation;
    QActionGroup *m_hue;
    QActionGroup *m_textColor;
    QAction *m_lowestContrast;
    QAction *m_document;
    QAction *m_outputSize;
    QAction *m_outlineLowContrast;
    QAction *m_copyImage;
};
