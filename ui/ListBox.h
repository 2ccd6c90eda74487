// A list of text lines over the system's list box: lines are added at the end and removed
// from the front, one can be selected (the list scrolls to show it), and the list takes
// the control's colour. Lines are kept in the order added (never sorted).
#pragma once

#include "Control.h"

#include <string>

namespace ui {

class ListBox : public Control {
public:
    explicit ListBox(Control* parent);

    // Appends a line; returns its index.
    int AddLine(const std::string& line);
    // Removes the first line, if any.
    void DeleteFirstLine();
    void Clear();
    int Count() const;
    // The text of line index; empty outside the list.
    std::string Line(int index) const;

    // Selects line index and scrolls the list so that it shows; -1 selects nothing.
    void SetSelectedIndex(int index);
    int SelectedIndex() const;
    // Index of the first line shown at the top of the list.
    int TopIndex() const;
};

}  // namespace ui
