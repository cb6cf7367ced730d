#!/bin/sh
# Builds a disk image from folders, without root and without mounting:
#   make_disk_image.sh OUT TABLE CONTAINER VOLUME...
# TABLE is gpt, mbr, bare (one volume, no table), or disk:RAW for a raw
# disk built before (sgdisk takes a second for each table it writes);
# CONTAINER is raw, split (OUT.001, OUT.002, ...), e01 (OUT.E01),
# qcow2-compressed, or a qemu-img format with its options after a comma
# (vmdk, vmdk,subformat=streamOptimized, vpc, vhdx, qcow2, vdi, ...); each
# VOLUME is ntfs:FOLDER, fat:FOLDER or volume:FILE, a volume built before
# (disk_images.cpp builds exFAT ones so).
# VOLUME_MIB sets the size of each volume (8 MiB unless set). Exits 77
# naming the tool that is missing.
set -eu
out=$1 table=$2 container=$3
shift 3
need() {
  for tool; do
    command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin:/sbin" command -v "$tool" >/dev/null 2>&1 ||
      { echo "$tool is not installed" >&2; exit 77; }
  done
}
PATH="$PATH:/usr/sbin:/sbin"
work=$(mktemp -d "$out.work.XXXXXX")
trap 'rm -rf "$work"' EXIT
volume_mib=${VOLUME_MIB:-8}  # the size of each volume, in MiB
count=0
for volume; do
  count=$((count + 1))
  fs=${volume%%:*} tree=${volume#*:} file=$work/volume$count
  truncate -s ${volume_mib}M "$file"
  case $fs in
    ntfs)
      need mkntfs wimcapture wimapply
      mkntfs -F -q -Q "$file" >/dev/null 2>&1
      wimcapture "$tree" "$work/tree.wim" >/dev/null
      wimapply "$work/tree.wim" "$file" >/dev/null
      rm -f "$work/tree.wim" ;;
    fat)
      need mkfs.fat mcopy
      mkfs.fat "$file" >/dev/null
      mcopy -s -i "$file" "$tree"/* ::/ ;;
    volume) cp "$tree" "$file" ;;
    *) echo "unknown file system $fs" >&2; exit 2 ;;
  esac
done

raw=$work/disk.raw
case $table in
  disk:*) cp "${table#disk:}" "$raw" ;;
  bare) mv "$work/volume1" "$raw" ;;
  *)
    need sgdisk
    truncate -s $((2 + count * volume_mib))M "$raw"
    partitions=
    for number in $(seq 1 "$count"); do
      start=$((2048 + (number - 1) * volume_mib * 2048))
      partitions="$partitions -n $number:$start:+$((volume_mib * 2048 - 1)) -t $number:0700 -c $number:Part$number"
      dd if="$work/volume$number" of="$raw" bs=512 seek="$start" conv=notrunc status=none
    done
    [ "$table" = mbr ] && partitions="$partitions -m $(seq -s : 1 "$count")"
    # shellcheck disable=SC2086 # one word for each option
    sgdisk $partitions "$raw" >/dev/null ;;
esac

case $container in
  raw) mv "$raw" "$out" ;;
  split) split -b 4M -d -a 3 --numeric-suffixes=1 "$raw" "$out." ;;
  qcow2-compressed)
    need qemu-img
    qemu-img convert -c -O qcow2 "$raw" "$out" ;;
  e01)
    need ewfacquire
    ewfacquire -u -q -t "$out" -c none "$raw" >/dev/null ;;
  *)
    need qemu-img
    format=${container%%,*}
    options=${container#"$format"}
    qemu-img convert -O "$format" ${options:+-o "${options#,}"} "$raw" "$out" ;;
esac
