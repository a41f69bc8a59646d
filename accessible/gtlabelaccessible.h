#pragma once

#include <QAccessibleWidget>

class TGTextLabel;

// What a screen reader sees of a gradient title line: a label whose name is its
// caption (or an accessible name given to it). Qt would show a nameless "filler".
class GTextLabelAccessible : public QAccessibleWidget {
public:
    explicit GTextLabelAccessible(TGTextLabel *label);

    QString text(QAccessible::Text t) const override;
};
