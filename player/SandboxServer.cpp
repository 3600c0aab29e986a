// tessivane-sandbox: the game server of the sandbox as a program of its own, so that a player and
// the instances it restarts talk to one server. Prints its address on the first line of standard
// output and serves until standard input closes.

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <cstdio>
#include <string>

#include "sandbox/GameServer.h"
#include "sandbox/update/UpdateEndpoints.h"

int main(int argc, char** argv) {
  CLI::App app{"Tessivane sandbox game server"};
  int port = 0;
  std::string release;
  app.add_option("--port", port, "Port on 127.0.0.1 (default: a free one)");
  app.add_option("--release", release, "An update release folder to serve (see scripts/make-update-release.py)");
  CLI11_PARSE(app, argc, argv);

  sandbox::Sandbox server;
  sandbox::InstallGameEndpoints(server);
  server.LoadFixtures(sandbox::DefaultFixturesFolder());
  if (!release.empty() && !sandbox::ServeUpdateRelease(server, release)) {
    std::fprintf(stderr, "tessivane-sandbox: no release in %s\n", release.c_str());
    return 2;
  }
  if (!server.Start(port)) {
    std::fprintf(stderr, "tessivane-sandbox: cannot listen\n");
    return 1;
  }
  std::printf("%s\n", server.BaseUrl().c_str());
  std::fflush(stdout);
  char buffer[256];
  while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
  }
  server.Stop();
  return 0;
}
