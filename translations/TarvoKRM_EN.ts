<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AckNames</name>
    <message>
        <source>ACK_SUCCEED</source>
        <translation>ACK_SUCCEED</translation>
    </message>
    <message>
        <source>ACK_TIME_OUT</source>
        <translation>ACK_TIME_OUT</translation>
    </message>
    <message>
        <source>ACK_VERIFY_ERROR</source>
        <translation>ACK_VERIFY_ERROR</translation>
    </message>
    <message>
        <source>ACK_ACK_DATA_ERROR</source>
        <translation>ACK_ACK_DATA_ERROR</translation>
    </message>
    <message>
        <source>ACK_INVALID_CMD</source>
        <translation>ACK_INVALID_CMD</translation>
    </message>
    <message>
        <source>ACK_DATA_LEN_ERROR</source>
        <translation>ACK_DATA_LEN_ERROR</translation>
    </message>
    <message>
        <source>ACK_WRITE_FLASH_FAIL</source>
        <translation>ACK_WRITE_FLASH_FAIL</translation>
    </message>
    <message>
        <source>ACK_FLASH_ADRR_RUNOVER</source>
        <translation>ACK_FLASH_ADRR_RUNOVER</translation>
    </message>
    <message>
        <source>ACK_MCU_SOFTWARE_OVERSIZE</source>
        <translation>ACK_MCU_SOFTWARE_OVERSIZE</translation>
    </message>
    <message>
        <source>ACK_FPGA_SOFTWARE_OVERSIZE</source>
        <translation>ACK_FPGA_SOFTWARE_OVERSIZE</translation>
    </message>
    <message>
        <source>ACK_SOFTWARE_SIZE_ERR</source>
        <translation>ACK_SOFTWARE_SIZE_ERR</translation>
    </message>
    <message>
        <source>ACK_FPGA_RW_ERR</source>
        <translation>ACK_FPGA_RW_ERR</translation>
    </message>
    <message>
        <source>ACK_NEXT_LEVEL_ERR</source>
        <translation>ACK_NEXT_LEVEL_ERR</translation>
    </message>
    <message>
        <source>ACK_NEXT_LEVEL_TIME_OUT</source>
        <translation>ACK_NEXT_LEVEL_TIME_OUT</translation>
    </message>
    <message>
        <source>ACK_MALLOC_FAILED</source>
        <translation>ACK_MALLOC_FAILED</translation>
    </message>
    <message>
        <source>ACK_CMD_SAVE_FLASH_ERR</source>
        <translation>ACK_CMD_SAVE_FLASH_ERR</translation>
    </message>
    <message>
        <source>ACK_SAVE_FLASH_FAIL</source>
        <translation>ACK_SAVE_FLASH_FAIL</translation>
    </message>
    <message>
        <source>ACK_PARAMETER_ERR</source>
        <translation>ACK_PARAMETER_ERR</translation>
    </message>
    <message>
        <source>ACK_ADDR_ALLOCATION_FAIL</source>
        <translation>ACK_ADDR_ALLOCATION_FAIL</translation>
    </message>
    <message>
        <source>ACK_UNKNOWN_ERR</source>
        <translation>ACK_UNKNOWN_ERR</translation>
    </message>
    <message>
        <source>ACK_FLASH_ERASE_FAIL</source>
        <translation>ACK_FLASH_ERASE_FAIL</translation>
    </message>
    <message>
        <source>ACK_FLASH_CHECK_FAIL</source>
        <translation>ACK_FLASH_CHECK_FAIL</translation>
    </message>
    <message>
        <source>ACK_UPDATA_PACKAGE_ERROR</source>
        <translation>ACK_UPDATA_PACKAGE_ERROR</translation>
    </message>
    <message>
        <source>ACK_CMD_GROUP_NUM_ERROR</source>
        <translation>ACK_CMD_GROUP_NUM_ERROR</translation>
    </message>
    <message>
        <source>ACK_PRODUCT_PAR_INVALID</source>
        <translation>ACK_PRODUCT_PAR_INVALID</translation>
    </message>
    <message>
        <source>ACK_LEDFLASH_PACKAGE_ERROR</source>
        <translation>ACK_LEDFLASH_PACKAGE_ERROR</translation>
    </message>
    <message>
        <source>ACK_CHECK_LEDFLASH_ERROR</source>
        <translation>ACK_CHECK_LEDFLASH_ERROR</translation>
    </message>
    <message>
        <source>(NO DEFINITION)</source>
        <translation>(NO DEFINITION)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>无法启动程序“%1”：%2</source>
        <translation>Cannot start the program "%1": %2</translation>
    </message>
    <message>
        <source>等待系统连接</source>
        <translation>Waiting for system connection</translation>
    </message>
    <message>
        <source>正在连接</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>重新连接</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>串口设置</source>
        <translation>Serial settings</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>显示屏连接</source>
        <translation>Display connection</translation>
    </message>
    <message>
        <source>显示屏配置</source>
        <translation>Display configuration</translation>
    </message>
    <message>
        <source>显示屏调节</source>
        <translation>Display adjustment</translation>
    </message>
    <message>
        <source>亮暗线调节</source>
        <translation>Light/dark line adjustment</translation>
    </message>
    <message>
        <source>校正配置</source>
        <translation>Calibration configuration</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>预存画面</source>
        <translation>Stored images</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Hardware information</translation>
    </message>
    <message>
        <source>FPGA程序升级</source>
        <translation>FPGA upgrade</translation>
    </message>
    <message>
        <source>MCU程序升级</source>
        <translation>MCU upgrade</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>测试工具</source>
        <translation>Test tool</translation>
    </message>
    <message>
        <source>计算器</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>用户登录</source>
        <translation>User login</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>用户文档</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>指令查看</source>
        <translation>Command view</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>查看位置</source>
        <translation>View position</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>板卡</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>接收卡</source>
        <translation>Receiving card</translation>
    </message>
    <message>
        <source>发送卡</source>
        <translation>Sending card</translation>
    </message>
    <message>
        <source>系统连接</source>
        <translation>System connection</translation>
    </message>
    <message>
        <source>数据包管理</source>
        <translation>Data package management</translation>
    </message>
    <message>
        <source>出厂设置</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>开发者选项</source>
        <translation>Developer options</translation>
    </message>
    <message>
        <source>工厂模式</source>
        <translation>Factory mode</translation>
    </message>
    <message>
        <source>多屏组合</source>
        <translation>Multi-screen combination</translation>
    </message>
    <message>
        <source>  接收卡</source>
        <translation>  Receiving card</translation>
    </message>
    <message>
        <source>  出厂设置</source>
        <translation>  Factory settings</translation>
    </message>
    <message>
        <source>用户文档不存在！</source>
        <translation>User manual does not exist!</translation>
    </message>
    <message>
        <source>无法打开用户文档：%1</source>
        <translation>Cannot open the user manual: %1</translation>
    </message>
    <message>
        <source>请输入密码：</source>
        <translation>Please enter the password:</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>进入工厂模式</source>
        <translation>Enter factory mode</translation>
    </message>
    <message>
        <source>调试信息</source>
        <translation>Debug information</translation>
    </message>
    <message>
        <source>进入开发者模式</source>
        <translation>Enter developer mode</translation>
    </message>
    <message>
        <source>进入开发者模式失败!</source>
        <translation>Failed to enter developer mode!</translation>
    </message>
    <message>
        <source>正在连接。。。</source>
        <translation>Connecting...</translation>
    </message>
</context>
<context>
    <name>MenuBarDialog</name>
    <message>
        <source>发送卡</source>
        <translation>Sending card</translation>
    </message>
    <message>
        <source>板卡</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>显示屏配置</source>
        <translation>Display configuration</translation>
    </message>
    <message>
        <source>亮暗线调节</source>
        <translation>Light/dark line adjustment</translation>
    </message>
    <message>
        <source>显示屏调节</source>
        <translation>Display adjustment</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Hardware information</translation>
    </message>
    <message>
        <source>测试工具</source>
        <translation>Test tool</translation>
    </message>
    <message>
        <source>开发者模式</source>
        <translation>Developer mode</translation>
    </message>
    <message>
        <source>用户文档</source>
        <translation>User manual</translation>
    </message>
</context>
<context>
    <name>PlaceholderPage</name>
    <message>
        <source>此功能尚未包含在当前版本中。</source>
        <translation>This function is not included in this version yet.</translation>
    </message>
</context>
<context>
    <name>StatusBarDialog</name>
    <message>
        <source>等待系统连接</source>
        <translation>Waiting for system connection</translation>
    </message>
    <message>
        <source>系统初始化</source>
        <translation>System initialising</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>板卡选择</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>重新连接</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug mode</translation>
    </message>
</context>
</TS>