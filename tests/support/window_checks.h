#pragma once

// Checks the step window tests share over their own tables: where each control stands and what
// it shows, the order Tab takes through a window, and a number as a result field writes it.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <span>

namespace velmora::testing {

// The text a result field shows for `value`.
QString NumberText(double value);

// The text a control shows: a field's text, a button's or a label's caption.
QString ShownText(const QWidget* widget);

// A control's designed place in twips and the text it shows there.
struct Place {
  const char* name;
  const char* text;
  int left, top, width, height;
};

// `widget` stands exactly at its place and shows its text.
void ExpectExactPlace(const QWidget* widget, const Place& place);

// `widget`, a caption, keeps the left edge and the row of its place and covers the place; it may
// grow to fit its text. It shows its text.
void ExpectCaptionPlace(const QWidget* widget, const Place& place);

namespace detail {

// Finds each control of `places`, a `Widget` below `root`, and checks it under its name.
template <typename Widget>
void CheckPlaces(const QWidget* root, std::span<const Place> places,
                 void (*check)(const QWidget*, const Place&)) {
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const QWidget* widget = root->findChild<Widget*>(QString::fromLatin1(place.name));
    if (widget == nullptr) {
      ADD_FAILURE() << "no " << place.name;
    } else {
      check(widget, place);
    }
  }
}

}  // namespace detail

// Each control of `places`, a `Widget` below `root`, stands exactly at its place with its text.
template <typename Widget = QWidget>
void ExpectExactPlaces(const QWidget* root, std::span<const Place> places) {
  detail::CheckPlaces<Widget>(root, places, ExpectExactPlace);
}

// Each caption of `places`, a `Widget` below `root`, stands at its place with its text.
template <typename Widget = QWidget>
void ExpectCaptionPlaces(const QWidget* root, std::span<const Place> places) {
  detail::CheckPlaces<Widget>(root, places, ExpectCaptionPlace);
}

// The controls named in `names`, in the order the focus chain below `root` passes them, once round
// from the first of them.
QStringList FocusChainOrder(const QWidget* root, const QStringList& names);

}  // namespace velmora::testing
