#pragma once

#include <QWidget>

// The bar above the text area: a panel that paints all of its pixels itself.
class TrkVistaPanel : public QWidget {
    Q_OBJECT

public:
    explicit TrkVistaPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
