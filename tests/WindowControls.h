// The dice window's controls, found once by object name, and what they show.
#pragma once

#include "FormChecks.h"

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
        : window(window), edit1(control<QLineEdit>(window, "Edit1")),
          edit2(control<QLineEdit>(window, "Edit2")), roll(control<QPushButton>(window, "Roll")),
          no1(control<QRadioButton>(window, "no1")), no2(control<QRadioButton>(window, "no2")),
          total(control<QLabel>(window, "Total"))
    {
        for (int face = 1; face <= 6; ++face) {
            firstFaces[face - 1] = control<QLabel>(window, "d" + QString::number(face));
            secondFaces[face - 1] = control<QLabel>(window, "dd" + QString::number(face));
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
    QString facesOf(const std::array<QLabel *, 6> &faces) const
    {
        QString shownFaces;
        for (int face = 1; face <= 6; ++face)
            if (faces[face - 1]->isVisibleTo(&window))
                shownFaces += QString::number(face);
        return shownFaces;
    }
};
