#pragma once

#include <string>
#include <utility>

// The second sign-in's user. Every field reads "n/a" until the service tells it.
class GooglePlusUser {
public:
    GooglePlusUser() = default;
    GooglePlusUser(std::string name, std::string photoUrl, std::string profileUrl, std::string email)
        : name_(std::move(name)), photoUrl_(std::move(photoUrl)), profileUrl_(std::move(profileUrl)), email_(std::move(email)) {}

    const std::string& Name() const { return name_; }
    const std::string& PhotoUrl() const { return photoUrl_; }
    const std::string& ProfileUrl() const { return profileUrl_; }
    const std::string& Email() const { return email_; }

    // "Name: ...\nPhotoUlr: ...\nProfileUrl: ...\nEmail: ..."; it carries the e-mail address, so
    // it is for tests and never logged.
    std::string ToString() const;

    bool operator==(const GooglePlusUser&) const = default;

private:
    std::string name_ = "n/a";
    std::string photoUrl_ = "n/a";
    std::string profileUrl_ = "n/a";
    std::string email_ = "n/a";
};
