#pragma once

#include <QPixmap>
#include <QWidget>

namespace tembrel {

// A plain area showing a picture from its top-left corner, cut off by its
// edges: the client area of a screen with a background picture.
class BackgroundPanel : public QWidget {
    Q_OBJECT

public:
    explicit BackgroundPanel(const QPixmap &picture, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace tembrel
