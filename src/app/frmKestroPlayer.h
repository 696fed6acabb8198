#pragma once

#include <QWidget>

namespace tembrel {

// The options screen, where every run starts and every match returns to.
class frmKestroPlayer : public QWidget {
    Q_OBJECT

public:
    explicit frmKestroPlayer(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tembrel
