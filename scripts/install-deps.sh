#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config qt6-base-dev libpugixml-dev libpng-dev
      libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
      # the Qt Designer plug-in; its CMake files need libqt6opengl6-dev without saying so
      qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev
      # the fuzz targets: clang with libFuzzer (in its compiler-rt package)
      clang-14 libclang-rt-14-dev
      # the Python module and its tests
      python3-dev pybind11-dev python3-pytest python3-pandas
      # batches as DataFrames, sweeps on Dask, plots
      python3-distributed python3-matplotlib)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
