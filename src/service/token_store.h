// The stored OAuth authorization, one per consumer key: in the desktop's keyring through
// QtKeychain where a secret service answers, else in a file only the user can read under
// $XDG_CONFIG_HOME/brantolo/ (created 0600 in a 0700 folder; one that others can read is refused).
#pragma once

#include "service/oauth_signing.h"

#include <QString>

#include <optional>

namespace brantolo::service {

class TokenStore final {
public:
    explicit TokenStore(QString consumerKey);
    TokenStore(const TokenStore&) = delete;
    TokenStore& operator=(const TokenStore&) = delete;

    struct Loaded {
        std::optional<OAuthToken> token;  // none stored, or refused
        QString problem;                  // why a stored token was refused; never the token
    };
    Loaded load();
    // Empty on success, else a short reason for the user.
    QString save(const OAuthToken& token);
    // Deletes the stored token wherever it is; empty on success (also when none was stored).
    QString forget();

    // Whether the keyring is used on this machine: a secret service answered. Set
    // BRANTOLO_TOKEN_STORE=file to use the file even where one answers.
    bool usesKeyring();
    // The fallback file of this consumer key.
    QString filePath() const;

private:
    QString consumerKey_;
    std::optional<bool> keyring_;
};

}  // namespace brantolo::service
