/*
 * Joins the user's four fields into labelled lines, with no newline after the last.
 */
#include "game/online/GooglePlusUser.h"

std::string GooglePlusUser::ToString() const {
    std::string text = "Name: ";
    text += name_;
    text += "\nPhotoUlr: ";
    text += photoUrl_;
    text += "\nProfileUrl: ";
    text += profileUrl_;
    text += "\nEmail: ";
    text += email_;
    return text;
}
