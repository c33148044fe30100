#!/usr/bin/env bash
# Starts the services the tests use on this machine: a CUPS server with a PDF queue.
# Safe to run again: a running scheduler and an existing queue are kept.
set -euo pipefail

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  echo "services: starting the CUPS scheduler"
  $SUDO mkdir -p /run/cups
  $SUDO /usr/sbin/cupsd
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
fi
lpstat -r

if ! lpstat -p OrvilabPDF >/dev/null 2>&1; then
  echo "services: adding the PDF queue OrvilabPDF"
  $SUDO lpadmin -p OrvilabPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
fi
lpstat -p OrvilabPDF
