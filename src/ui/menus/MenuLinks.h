#pragma once
// The addresses the menus open: settings of the build, never typed by the player. The app may
// set them from its options; the game state's reset puts the defaults back.
#include <string>

namespace Tolvern {

class MenuLinks {
public:
    static constexpr const char* kDefaultChatInviteLink = "https://chat.example.com/invite/tolvern";
    static constexpr const char* kDefaultPublisherWebHost = "https://publisher.example.com";

    // The chat server's invite link of the social button.
    static inline std::string ChatInviteLink = kDefaultChatInviteLink;
    // The publisher's site; the terms and privacy pages are paths under it.
    static inline std::string PublisherWebHost = kDefaultPublisherWebHost;

    static std::string TermsPage() { return Join("/terms/"); }
    static std::string PrivacyPolicyPage() { return Join("/privacy_policy/"); }

    static void ResetStatics() {
        ChatInviteLink = kDefaultChatInviteLink;
        PublisherWebHost = kDefaultPublisherWebHost;
    }

private:
    static std::string Join(const char* path) {
        std::string host = PublisherWebHost;
        while (!host.empty() && host.back() == '/') host.pop_back();
        return host + path;
    }
};

}  // namespace Tolvern
