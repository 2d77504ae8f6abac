// The dice window's controls, found once by object name, and what they show.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>

struct ShownDice {
    QString first, second;           // the edit boxes' texts
    QString firstFaces, secondFaces; // the numbers of the faces shown, e.g. "3" or ""
    QString total;
    bool totalShown = false;
};

struct WindowControls {
    explicit WindowControls(QWidget &window)
        : window(window), edit1(find<QLineEdit>("Edit1")), edit2(find<QLineEdit>("Edit2")),
          roll(find<QPushButton>("Roll")), no1(find<QRadioButton>("no1")),
          no2(find<QRadioButton>("no2")), total(find<QLabel>("Total"))
    {
        for (int face = 1; face <= 6; ++face) {
            firstFaces[face - 1] = find<QLabel>("d" + QString::number(face));
            secondFaces[face - 1] = find<QLabel>("dd" + QString::number(face));
        }
    }

    ShownDice shown() const
    {
        return {edit1->text(),        edit2->text(), facesOf(firstFaces),
                facesOf(secondFaces), total->text(), total->isVisibleTo(&window)};
    }

    QWidget &window;
    QLineEdit *edit1;
    QLineEdit *edit2;
    QPushButton *roll;
    QRadioButton *no1;
    QRadioButton *no2;
    QLabel *total;
    std::array<QLabel *, 6> firstFaces{};
    std::array<QLabel *, 6> secondFaces{};

private:
    template <typename T> T *find(const QString &name) const
    {
        auto *found = window.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    QString facesOf(const std::array<QLabel *, 6> &faces) const
    {
        QString shownFaces;
        for (int face = 1; face <= 6; ++face)
            if (faces[face - 1]->isVisibleTo(&window))
                shownFaces += QString::number(face);
        return shownFaces;
    }
};
