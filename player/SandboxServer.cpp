// tessivane-sandbox: the game server of the sandbox as a program of its own, so that a player (or
// several, or the instances a player restarts) talks to one server. Prints its address on the first
// line of standard output and the demo account it serves on the next, then serves until it is stopped
// with SIGINT (Ctrl-C) or SIGTERM.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <string>

#include "sandbox/GameServer.h"
#include "sandbox/account/AccountEndpoints.h"
#include "sandbox/update/UpdateEndpoints.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Tessivane sandbox game server: serves the game on 127.0.0.1 until stopped with Ctrl-C or SIGTERM, "
      "and prints its address and demo account"};
  int port = 0;
  std::string release;
  app.add_option("--port", port, "Port on 127.0.0.1 (default: a free one)")->check(CLI::Range(0, 65535));
  app.add_option("--release", release, "An update release folder to serve (see scripts/make-update-release.py)");
  CLI11_PARSE(app, argc, argv);

  // The signals are taken by the wait below, not by a handler: blocked before the server's threads
  // start, so they all inherit the mask.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  sandbox::Sandbox server;
  sandbox::InstallGameEndpoints(server);
  server.LoadFixtures(sandbox::DefaultFixturesFolder());
  if (!release.empty() && !sandbox::ServeUpdateRelease(server, release)) {
    std::fprintf(stderr, "tessivane-sandbox: no release in %s\n", release.c_str());
    return 2;
  }
  if (!server.Start(port)) {
    std::fprintf(stderr, "tessivane-sandbox: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  const sandbox::DemoAccount demo = sandbox::LoadDemoAccount();
  std::printf("%s\n", server.BaseUrl().c_str());
  std::printf("demo account: %s, password: %s\n", demo.name.c_str(), demo.password.c_str());
  std::printf("serving until Ctrl-C or SIGTERM\n");
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  std::fprintf(stderr, "tessivane-sandbox: stopping\n");
  server.Stop();
  return 0;
}
