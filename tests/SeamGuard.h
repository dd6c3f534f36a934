#pragma once

// Puts a platform seam back as it was when the test ends, whatever the test
// swapped in meanwhile.
template <typename Seam> class SeamGuard {
  public:
    explicit SeamGuard(Seam& seam) : seam(seam), saved(seam) {}
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;
    ~SeamGuard() { seam = saved; }

  private:
    Seam& seam;
    const Seam saved;
};
