#pragma once

#include "artwork/Artwork.h"

#include <QObject>
#include <QPoint>

class QLabel;
class QWidget;

namespace tembrel {

// An OK or Cancel button made of two pictures lying exactly on top of each
// other: the plain one, visible at first, and the lit one. Moving the mouse
// over the plain picture lights the pair; only the lit picture takes a click.
// Setting it back to plain is the screen's call (mouse over its background).
//
// The pictures are QLabels named after the design, e.g. "imgOK" and
// "imgOkAan", so tests find them with findChild.
class ImageButtonPair : public QObject {
    Q_OBJECT

public:
    ImageButtonPair(Artwork::ButtonKind kind, QWidget *screen, QPoint topLeft,
                    const QString &plainName, const QString &litName);

    QLabel *plain() const { return m_plain; }
    QLabel *lit() const { return m_lit; }
    bool isLit() const;

    // What the button does, for screen readers; both pictures carry it, and
    // the name "OK" or "Cancel".
    void setAccessibleDescription(const QString &description);
    // Draws the pictures afresh for a screen shown at this scale.
    void setScale(qreal scale);
    // A hidden pair shows neither picture, whatever the mouse does, until
    // shown again (plain).
    void setVisible(bool visible);

public slots:
    void light();
    void reset();

signals:
    // The mouse moved over the plain picture; the pair is lit already.
    void hovered();
    // The lit picture was clicked.
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Artwork::ButtonKind m_kind;
    qreal m_scale = 1.0;
    QLabel *m_plain;
    QLabel *m_lit;
    bool m_pressed = false; // the left button went down on the lit picture
    bool m_hidden = false;
};

} // namespace tembrel
