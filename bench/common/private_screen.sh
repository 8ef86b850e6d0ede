# Sourced by the benchmark scripts that run benthorix /S: a private Xvfb at 1280x720 on a free
# display number (its id in xvfb_pid, for the caller's clean-up), and a private settings file
# (XDG_CONFIG_HOME under $work) with the dialog's largest settings when $largest is 1, so that
# the user's own settings stay untouched. Needs $work, an existing folder.

# A private X server on a free display number, told to us through a pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r display_number <"$work/displayfd"
export DISPLAY=:$display_number

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Quillmark"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\r\n'
  if [ "$largest" = 1 ]; then
    printf '"MaxWezy"=dword:0000000a\r\n"MaxDlWezy"=dword:0000012c\r\n'
    printf '"MaxRobakow"=dword:00000064\r\n"DymCoKtory"=dword:0000000a\r\n'
  fi
} >"$XDG_CONFIG_HOME/Quillmark/Benthorix.reg"
