// The stand-in's OAuth profile: the five OAuth endpoints and the one signed data endpoint of the
// current service, with the same world as the password profile. Every signature is checked here
// with the stand-in's own HMAC-SHA1 and RFC 5849 encoding, never with the program's code.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brantolo::standin {

// The one registered application of the stand-in (a demo, no real secret).
inline constexpr const char* kDemoConsumerKey = "brantolo-demo-consumer";
inline constexpr const char* kDemoConsumerSecret = "demo-consumer-secret-0d5e";
// Requests more than this many seconds off the stand-in's clock are refused.
inline constexpr std::int64_t kClockTolerance = 300;
// The demo user's login name in the current files.
inline constexpr const char* kDemoLoginName = "Demo-Manager";
// The demo user's second club, which is not the primary one.
inline constexpr int kSecondaryDivision = 13;

struct OAuthAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/xml; charset=utf-8";
};

// RFC 5849 3.6: every byte but ALPHA, DIGIT, "-", ".", "_" and "~" as %XX with upper-case hex.
std::string OAuthPercentEncode(std::string_view text);
// RFC 5849 3.4.1: method, base URL and the sorted, encoded parameters.
std::string OAuthBaseString(std::string_view method, std::string_view baseUrl,
                            std::vector<std::pair<std::string, std::string>> parameters);
// Base64 of HMAC-SHA1(key, text).
std::string HmacSha1Base64(std::string_view key, std::string_view text);

// The nickname a player of the world goes by in the current files; empty for most.
std::string NickNameOf(std::string_view playerId);

class OAuthService final {
public:
    // primaryInNoDivision: the demo user's primary club plays in no division now.
    explicit OAuthService(std::int64_t clockOffsetSeconds = 0, bool primaryInNoDivision = false);
    ~OAuthService();
    OAuthService(const OAuthService&) = delete;
    OAuthService& operator=(const OAuthService&) = delete;

    // Answers one request of the OAuth profile; safe to call from several threads.
    OAuthAnswer answer(const httplib::Request& request);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace brantolo::standin
