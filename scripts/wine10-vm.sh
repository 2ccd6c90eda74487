#!/usr/bin/env bash
# wine10-vm.sh start DIR | stop DIR: an emulated machine that runs the Wine 10 root
# (scripts/wine10-root.sh) on a kernel of its own.
#
# Wine runs a 32-bit Windows program's code as 32-bit code, even in its WoW64 mode, and some
# kernels run none: those of some virtual machines, this project's CI machines among them.
# There QEMU emulates a whole x86-64 machine whose own kernel does (slowly: a few times to
# twenty times slower than the host). scripts/wine10-enter.sh runs a command in it when
# KADREL_WINE10_VM names DIR, by ssh.
#
# The machine boots the root's own kernel from a disk image of the root (made again when the
# root or this machine's first process changes; the machine's writes to it are thrown away),
# sees the source and build folders at their own paths (9p), has its own /tmp and display :0.
# DIR holds the session: the ssh key and settings, QEMU's pid and the machine's console.
set -euo pipefail

action=${1:?usage: wine10-vm.sh start DIR | stop DIR}
session=${2:?usage: wine10-vm.sh start DIR | stop DIR}
scripts=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$scripts")
build_dir=${KADREL_BUILD_DIR:-$source_dir/build}
root=${KADREL_WINE10_ROOT:-/var/cache/kadrel/wine10-root}
image=$root.img
screen=${KADREL_SCREEN:-1280x1024x24}
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

ssh_vm() { ssh -F "$session/ssh_config" kadrel-vm "$@"; }

if [[ $action == stop ]]; then
  if [[ -f $session/qemu.pid ]]; then
    ssh -F "$session/ssh_config" -O exit kadrel-vm >/dev/null 2>&1 || true
    pid=$(cat "$session/qemu.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$session/qemu.pid"
  fi
  exit 0
fi
[[ $action == start ]] || { echo "wine10-vm.sh: start or stop, not $action" >&2; exit 2; }

# The disk image: the root, with the machine's first process, as an ext4 file system.
stamp=$( (cat "$root/.kadrel-recipe" "$scripts/wine10-vm-init") | sha256sum | cut -d' ' -f1)
if [[ ! -f $image || "$(cat "$image.stamp" 2>/dev/null)" != "$stamp" ]]; then
  echo "wine10-vm: making the machine's disk image from $root (once)" >&2
  $sudo install -m 755 "$scripts/wine10-vm-init" "$root/usr/local/sbin/kadrel-vm-init"
  $sudo rm -f "$image" "$image.stamp"
  $sudo mke2fs -q -F -t ext4 -d "$root" -L kadrel "$image.partial" 6G
  $sudo mv "$image.partial" "$image"
  echo "$stamp" | $sudo tee "$image.stamp" >/dev/null
fi
kernel=$(ls "$root"/boot/vmlinuz-* | sort -V | tail -n 1)
initrd=$(ls "$root"/boot/initrd.img-* | sort -V | tail -n 1)

# The session: a key of its own, and a port of the host's loopback forwarded to its ssh.
mkdir -p "$session/keys"
rm -f "$session/key" "$session/key.pub"
ssh-keygen -q -t ed25519 -N "" -C kadrel-vm -f "$session/key"
cp "$session/key.pub" "$session/keys/authorized_keys"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$session/ssh_config" <<EOF
Host kadrel-vm
  HostName 127.0.0.1
  Port $port
  User root
  IdentityFile $session/key
  IdentitiesOnly yes
  BatchMode yes
  StrictHostKeyChecking no
  UserKnownHostsFile /dev/null
  LogLevel ERROR
  ControlMaster auto
  ControlPath $session/connection
  ControlPersist yes
  ServerAliveInterval 30
EOF

shares=("$source_dir")
case "$build_dir/" in "$source_dir"/*) ;; *) shares+=("$build_dir") ;; esac
share_options=() share_list=""
for i in "${!shares[@]}"; do
  share_options+=(-virtfs "local,path=${shares[$i]},mount_tag=kadrel$i,security_model=none,multidevs=remap")
  share_list+="${share_list:+,}kadrel$i=${shares[$i]}"
done
share_options+=(-virtfs "local,path=$session/keys,mount_tag=kadrelkeys,security_model=none,readonly=on")

cpus=$(nproc)
qemu-system-x86_64 -accel tcg,thread=multi -smp "$((cpus < 4 ? cpus : 4))" -m 4096 \
  -display none -monitor none -serial "file:$session/console.log" -no-reboot \
  -kernel "$kernel" -initrd "$initrd" \
  -append "root=/dev/vda rw console=ttyS0 panic=-1 init=/usr/local/sbin/kadrel-vm-init kadrel_shares=$share_list kadrel_keys=kadrelkeys kadrel_screen=$screen" \
  -drive "file=$image,format=raw,if=virtio,snapshot=on" \
  "${share_options[@]}" \
  -nic "user,model=virtio-net-pci,hostfwd=tcp:127.0.0.1:$port-:22" \
  -daemonize -pidfile "$session/qemu.pid"

for _ in $(seq 300); do
  if ssh_vm true 2>/dev/null; then
    echo "wine10-vm: the emulated machine answers (port $port)" >&2
    exit 0
  fi
  kill -0 "$(cat "$session/qemu.pid")" 2>/dev/null || break
  sleep 1
done
echo "wine10-vm: the emulated machine did not start; its console:" >&2
tail -n 30 "$session/console.log" >&2
"$0" stop "$session"
exit 1
