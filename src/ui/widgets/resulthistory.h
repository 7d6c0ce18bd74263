#pragma once

#include <QFrame>
#include <QStringList>

class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;

// A questionnaire's earlier results, newest first, one row each (date, score or code, band), with
// a way to delete one of them or all. Hidden while there is none to show.
class ResultHistory : public QFrame {
    Q_OBJECT
public:
    // The height a page gives it, at the current zoom.
    static int pageHeight();

    struct Row {
        QString uid;
        QString text;
    };

    explicit ResultHistory(QWidget *parent = nullptr);
    void setRows(const QVector<Row> &rows);
    int rowCount() const;
    QString rowText(int row) const;
    // The page has given it its room at a new zoom: its text and spacings follow.
    void zoomChanged();

signals:
    void removeRequested(const QString &uid);
    void removeAllRequested();

private:
    void removeCurrent();
    void setSpacings();

    QGridLayout *m_grid;
    QLabel *m_title;
    QListWidget *m_list;
    QPushButton *m_remove;
    QPushButton *m_removeAll;
    QVector<Row> m_rows;
    QVector<QFont> m_baseFonts;   // of itself and each part, at 100 %
    int m_buttonHeight = 0;       // at 100 %
};
