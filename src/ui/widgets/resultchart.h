#pragma once

#include "book/quiz/chartmodel.h"

#include <QWidget>

// A questionnaire's result drawn as a picture: a scale of bands with a marker at the score, a row
// of right/wrong marks, bars, columns or balances, with the line under it and how to read it.
// Painted from its model alone.
class ResultChart : public QWidget {
    Q_OBJECT
public:
    explicit ResultChart(QWidget *parent = nullptr);

    void setModel(const Quiz::ChartModel &model);
    const Quiz::ChartModel &model() const { return m_model; }
    // An earlier result beside this one: its figures (the score, or one value per item), when it
    // was, and its score or code in words; empty figures mark none.
    void setPrevious(const QVector<int> &figures, const QString &when, const QString &inWords);

    // The font of its text at 100 %; the chart takes it at the current zoom as its own font.
    // A font set on the chart directly is taken to be at the current zoom.
    void setBaseFont(const QFont &font);
    const QFont &baseFont() const { return m_baseFont; }
    // The page has given the chart its font and room at a new zoom.
    void zoomChanged();

    // The chart at the given size and zoom (a printed or saved report is drawn at 1).
    void paintChart(QPainter &painter, const QRect &area, qreal zoom) const;
    // The height a page gives the chart at 100 % in the given width, whatever the zoom.
    int unzoomedHeight(int width) const;
    // Room the guide text takes below the drawing at the given width.
    static int guideHeight(const QString &guide, const QFont &font, int width);
    // The height of the drawing above the guide at the current zoom, by the kind of chart.
    static int drawingHeight(Quiz::ChartModel::Kind kind);

signals:
    void saveRequested();
    void printRequested();
    // A column's letter was clicked (the career orientation test).
    void letterClicked(const QString &letter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The keyboard's way to a column: Left / Right pick a letter, Return / Space show it.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The drawing's lengths and text font at one zoom.
    struct Scaled;
    Scaled scaled(qreal zoom) const;

    void placeButtons();
    void paintScale(QPainter &p, const QRect &area, const Scaled &s) const;
    void paintMarks(QPainter &p, const QRect &area, const Scaled &s) const;
    void paintBars(QPainter &p, const QRect &area, const Scaled &s) const;
    void paintColumns(QPainter &p, const QRect &area, const Scaled &s) const;
    void paintBalances(QPainter &p, const QRect &area, const Scaled &s) const;
    QRect columnLetterRect(const QRect &area, int index, const Scaled &s) const;

    QRect drawingArea(const QRect &area, const Scaled &s) const;

    Quiz::ChartModel m_model;
    QVector<int> m_previous;
    QString m_previousCaption;
    QFont m_baseFont;
    QFont m_buttonFont;   // the save and print buttons' at 100 %
    int m_picked = 0;   // the column the keyboard is on
};
