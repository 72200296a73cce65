#include "engine/platform/Links.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

namespace {

const char* linkName(Link link) {
    switch (link) {
        case Link::DeveloperPage:
            return "developer page";
        case Link::SocialPage:
            return "social page";
        case Link::SiblingGame:
            return "sibling game";
    }
    return "link";
}

size_t slot(Link link) { return static_cast<size_t>(link); }

}  // namespace

Links::~Links() { collectFinishedOpeners(); }

void Links::setAddress(Link link, std::string address) {
    addresses[slot(link)] = std::move(address);
}

const std::string& Links::address(Link link) const { return addresses[slot(link)]; }

bool Links::open(Link link) {
    const std::string& target = addresses[slot(link)];
    if (target.empty()) {
        spdlog::info("no address set for the {}; nothing opened", linkName(link));
        return false;
    }
    spdlog::info("opening the {}: {}", linkName(link), target);
    openedAddresses.push_back(target);
    if (desktopOpener) handToDesktop(target);
    return true;
}

void Links::handToDesktop(const std::string& address) {
    collectFinishedOpeners();
    // An argument vector, no shell: the address reaches xdg-open as one argument
    // whatever characters it holds.
    std::string program = "xdg-open";
    std::string argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (failure != 0) {
        spdlog::warn("could not start xdg-open: {}", std::strerror(failure));
        return;
    }
    openers.push_back(static_cast<int>(child));
}

void Links::collectFinishedOpeners() {
    // xdg-open hands the page to the browser and ends at once; collect it when
    // it has, and never wait for one that has not.
    std::erase_if(openers, [](int child) {
        return waitpid(static_cast<pid_t>(child), nullptr, WNOHANG) != 0;
    });
}

}  // namespace engine
