#pragma once
// The web pages the game's buttons open: the maker's developer page, its social
// page and a sibling game's store page. Their addresses come from the program's
// options and are empty unless given; nothing else ever names an address to open,
// so no scene or SDK message can make the game open a page of its choosing. Only
// a windowed run hands an address to the desktop's opener; elsewhere an opening is
// logged and recorded.

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class Link { DeveloperPage = 0, SocialPage = 1, SiblingGame = 2 };

class Links {
public:
    Links() = default;
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;
    ~Links();

    void setAddress(Link link, std::string address);
    const std::string& address(Link link) const;
    // Lets open() start the desktop's opener (xdg-open); off until a window asks.
    void allowDesktopOpener(bool allowed) { desktopOpener = allowed; }

    // Opens the configured address of `link`. With none configured, only logs;
    // returns whether an address was opened (or, without the opener, would have been).
    bool open(Link link);
    // Every address opened so far, in order.
    const std::vector<std::string>& opened() const { return openedAddresses; }
    void forgetOpened() { openedAddresses.clear(); }

private:
    void handToDesktop(const std::string& address);
    void collectFinishedOpeners();

    std::array<std::string, 3> addresses;
    bool desktopOpener = false;
    std::vector<std::string> openedAddresses;
    std::vector<int> openers;  // process ids of started openers not yet collected
};

}  // namespace engine
